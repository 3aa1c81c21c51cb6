// Reading the key script from a file descriptor, a piece at a time.
#include "hosts/script/script_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace script {
namespace {

constexpr int kStandardInput = 0;
constexpr std::string_view kStandardInputName = "-";

}  // namespace

KeyScriptFile::KeyScriptFile(const std::optional<std::filesystem::path>& path,
                             ScriptReading reading)
    : reading_(reading) {
  if (!path || path->native() == kStandardInputName) {
    fd_ = kStandardInput;
    name_ = "the key script from standard input";
  } else {
    name_ = "the key script " + path->string();
    fd_ = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) fail(std::strerror(errno));
    owns_fd_ = true;
  }
  // A closed standard input fails here; a folder would only fail at its first read.
  struct stat status {};
  if (::fstat(fd_, &status) != 0) fail(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) fail("it is a folder");
}

KeyScriptFile::~KeyScriptFile() {
  if (owns_fd_) ::close(fd_);
}

void KeyScriptFile::fail(const std::string& why) const {
  throw script::KeyScriptError("cannot read " + name_ + ": " + why);
}

std::optional<ScriptEvent> KeyScriptFile::next() {
  while (taken_ == ready_.size()) {
    if (fault_) throw *fault_;
    if (at_end_ || !read_piece()) return std::nullopt;
  }
  return std::move(ready_[taken_++]);
}

void KeyScriptFile::refuse_fault_in_first_piece() {
  if (taken_ == ready_.size() && !at_end_) read_piece();
  if (fault_) throw *fault_;
}

bool KeyScriptFile::read_piece() {
  if (reading_ == ScriptReading::never_waits) {
    pollfd ready{fd_, POLLIN, 0};
    int found = 0;
    do {
      found = ::poll(&ready, 1, 0);
    } while (found < 0 && errno == EINTR);
    if (found < 0) fail(std::strerror(errno));
    if (found == 0) return false;  // POLLHUP and POLLERR come as found: read tells
  }
  ready_.clear();
  taken_ = 0;
  piece_.resize(kScriptPieceBytes);
  ssize_t got = 0;
  do {
    got = ::read(fd_, piece_.data(), piece_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail(std::strerror(errno));
  if (got == 0) {
    at_end_ = true;
    try {
      parser_.finish();
    } catch (const script::KeyScriptError& fault) {
      fault_ = fault;
    }
    return true;
  }
  // The events before a fault still come first: it is reported when the run reaches it.
  try {
    parser_.feed(std::string_view(piece_.data(), static_cast<std::size_t>(got)), ready_);
  } catch (const script::KeyScriptError& fault) {
    fault_ = fault;
  }
  return true;
}

}  // namespace script
