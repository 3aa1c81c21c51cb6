// The key script as the runner reads it: a file, or standard input for "-" or no --keys,
// read on in pieces as the run needs them, so a long or endless script costs no more
// memory than a short one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/script/key_script.h"
#include "hosts/script/script_player.h"

namespace script {

// How far the reader runs ahead of the program at most.
constexpr std::size_t kScriptPieceBytes = 64 * 1024;

// How a read waits for input that has not been written yet (a pipe, a terminal).
enum class ScriptReading {
  waits,       // the runner: its clock stands still meanwhile
  never_waits  // the window: it has events to handle, and looks again soon
};

// Opens the script. Throws KeyScriptError when it cannot be read: missing, a folder, or
// standard input closed or a folder.
class KeyScriptFile final : public ScriptSource {
 public:
  explicit KeyScriptFile(const std::optional<std::filesystem::path>& path,
                         ScriptReading reading = ScriptReading::waits);
  ~KeyScriptFile() override;
  KeyScriptFile(const KeyScriptFile&) = delete;
  KeyScriptFile& operator=(const KeyScriptFile&) = delete;

  // Throws KeyScriptError for a bad token or byte once the events before it are taken,
  // and when the file cannot be read on.
  std::optional<ScriptEvent> next() override;
  bool more_may_come() const override { return !at_end_; }
  // Reads the first piece now and throws KeyScriptError for a fault in it, however many
  // good events come before it: a host that can refuse a script before it shows anything
  // (the window) refuses all it can see.
  void refuse_fault_in_first_piece();

  // What the script is read from, for telling it apart from the files a run writes.
  int descriptor() const { return fd_; }

 private:
  [[noreturn]] void fail(const std::string& why) const;
  // False when a reading that never waits finds nothing written yet.
  bool read_piece();

  int fd_ = -1;
  bool owns_fd_ = false;
  ScriptReading reading_;
  std::string name_;  // for messages: "the key script FILE" or "... from standard input"
  KeyScriptParser parser_;
  std::vector<char> piece_;
  std::vector<ScriptEvent> ready_;
  std::size_t taken_ = 0;
  std::optional<KeyScriptError> fault_;  // found in the piece being handed on
  bool at_end_ = false;
};

}  // namespace script
