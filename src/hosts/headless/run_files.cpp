// Roles compared by device and inode, each pair once.
#include "hosts/headless/run_files.h"

#include <cerrno>
#include <system_error>

#include "hosts/element_file/element_file.h"
#include "hosts/files/new_file.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/snapshot.h"

namespace headless {
namespace {

// Keeps two roles of a run from sharing one file. Both checks start from a list of roles, each a
// name for messages with a file's identity, and throw HeadlessError on a clash, which main turns
// into exit status 2. check_apart compares the whole list before the run, check_snapshot one
// snapshot's files with the rest.
constexpr std::string_view kStandardInput = "-";

std::string key_script_name(const Options& options) {
  // A missing --keys and "--keys -" both mean standard input. The comparison is by exact spelling,
  // so "./-" names a file.
  if (!options.keys_path || options.keys_path->native() == kStandardInput) {
    return "the key script on standard input";
  }
  return "--keys " + options.keys_path->string();
}

// An output at a symbolic link would be refused only as it is written, at the end for the
// state: it is refused before the run instead, as two roles on one file are.
void refuse_link(const std::optional<std::filesystem::path>& path, std::string_view option) {
  if (!path) return;
  std::error_code error;
  // symlink_status looks at the link itself, where status would follow it. With the error code a
  // failed lookup does not throw, so a file not made yet passes.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(*path, error))) {
    throw HeadlessError(std::string(option) + " " + path->string() + ": " +
                        files::open_failure_reason(ELOOP) + "; nothing was written");
  }
}

}  // namespace

// Options are held by reference and must outlive this object. The script's identity comes from its
// open descriptor, so standard input redirected from a file is compared too.
RunFiles::RunFiles(const Options& options, std::optional<files::FileId> key_script)
    : options_(options), key_script_(std::move(key_script)) {}

std::vector<RunFiles::Role> RunFiles::inputs_and_files() const {
  std::vector<Role> roles;
  if (key_script_) roles.push_back({key_script_name(options_), *key_script_});
  // An address has no local file to compare.
  if (options_.elements_path && !element_file::names_address(*options_.elements_path)) {
    roles.push_back({"--elements " + options_.elements_path->string(),
                     files::file_id(*options_.elements_path)});
  }
  if (options_.trace_path) {
    roles.push_back(
        {"--trace " + options_.trace_path->string(), files::file_id(*options_.trace_path)});
  }
  if (options_.state_path) {
    roles.push_back(
        {"--state " + options_.state_path->string(), files::file_id(*options_.state_path)});
  }
  if (options_.passes_path) {
    roles.push_back(
        {"--passes " + options_.passes_path->string(), files::file_id(*options_.passes_path)});
  }
  return roles;
}

std::vector<RunFiles::Role> RunFiles::snapshot_files(std::string_view name) const {
  std::vector<Role> roles;
  if (!options_.out_dir) return roles;
  for (const std::string_view extension : kSnapshotExtensions) {
    const std::filesystem::path path = snapshot_path(*options_.out_dir, name, extension);
    roles.push_back(
        {"--out " + options_.out_dir->string() + " (its " + path.filename().string() + ")",
         files::file_id(path)});
  }
  return roles;
}

void RunFiles::check_apart() const {
  std::vector<Role> roles = inputs_and_files();
  // The temporary vector lives until the loop ends, so its roles can be moved from.
  for (Role& file : snapshot_files(kFinalSnapshotName)) roles.push_back(std::move(file));
  for (std::size_t i = 0; i < roles.size(); ++i) {
    // Starting at i + 1 keeps a role from being compared with itself; seven roles make 21 pairs.
    for (std::size_t j = i + 1; j < roles.size(); ++j) {
      if (files::same_file(roles[i].file, roles[j].file)) {
        throw HeadlessError(roles[i].name + " and " + roles[j].name +
                            " are the same file; nothing was written");
      }
    }
  }
  refuse_link(options_.trace_path, "--trace");
  refuse_link(options_.state_path, "--state");
  refuse_link(options_.passes_path, "--passes");
}

void RunFiles::check_snapshot(std::string_view name) const {
  if (!options_.out_dir) return;
  // Looked up again for each snapshot, as output files may have been made since the start. Earlier
  // snapshots are not in the list, so repeating a NAME is not refused here.
  const std::vector<Role> taken = inputs_and_files();
  for (const std::string_view extension : kSnapshotExtensions) {
    const std::filesystem::path path = snapshot_path(*options_.out_dir, name, extension);
    const files::FileId file = files::file_id(path);
    for (const Role& role : taken) {
      if (files::same_file(file, role.file)) {
        throw HeadlessError("{snap " + std::string(name) + "} would write " + path.string() +
                            ", the file of " + role.name);
      }
    }
  }
}

}  // namespace headless
