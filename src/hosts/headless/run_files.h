// The files of a run by their roles: the key script, --elements, --trace, --state, --passes
// and the out folder's files. No two roles may share a file, however it is spelled (a link, a hard
// link,
// "./"): the trace would be lost under the state, a snapshot written over the trace, or a
// script read its own trace as keys and never end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/files/file_id.h"
#include "hosts/headless/options.h"

namespace headless {

class RunFiles {
 public:
  // key_script: the file the key script is read from, when it comes from one.
  RunFiles(const Options& options, std::optional<files::FileId> key_script);

  // Before anything is written. Throws HeadlessError naming both roles of a shared file,
  // or the option whose file is a symbolic link (never written through).
  void check_apart() const;
  // Before {snap NAME} is written into the out folder. Throws HeadlessError when one of its
  // files is the key script, the trace, the state or the passes file.
  void check_snapshot(std::string_view name) const;

 private:
  struct Role {
    std::string name;  // for messages: "--trace FILE"
    files::FileId file;
  };
  // The key script, the element file, the trace, the state and the passes file as their
  // files are now.
  std::vector<Role> inputs_and_files() const;
  std::vector<Role> snapshot_files(std::string_view name) const;

  const Options& options_;
  std::optional<files::FileId> key_script_;
};

}  // namespace headless
