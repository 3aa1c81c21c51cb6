// Files told apart by device and inode.
#include "hosts/files/file_id.h"

#include <sys/stat.h>

namespace files {
namespace {

FileId id_of(const struct stat& status) {
  return {status.st_dev, status.st_ino, {}, S_ISCHR(status.st_mode)};
}

}  // namespace

FileId file_id(const std::filesystem::path& path) {
  std::filesystem::path existing = path;
  std::filesystem::path rest;
  struct stat status {};
  // Climbs until stat succeeds. For out/new/x.txt with only out present, rest grows from x.txt to
  // new/x.txt and existing ends at out.
  while (::stat(existing.c_str(), &status) != 0) {
    const std::filesystem::path parent = existing.parent_path();
    rest = rest.empty() ? existing.filename() : existing.filename() / rest;
    if (parent.empty() || parent == existing) {
      // A bare relative name has no parent, so the current folder stands in for it.
      existing = parent.empty() ? "." : parent;
      if (::stat(existing.c_str(), &status) != 0) {
        return {0, 0, path.lexically_normal().string(), false};
      }
      break;
    }
    existing = parent;
  }
  FileId id = id_of(status);
  // The device and inode are the folder's here; normalising rest lets new/../x and x compare
  // equal.
  if (!rest.empty()) id = {id.device, id.inode, rest.lexically_normal().string(), false};
  return id;
}

std::optional<FileId> file_id(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return id_of(status);
}

bool same_file(const FileId& a, const FileId& b) {
  return a == b && !a.is_device;
}

}  // namespace files
