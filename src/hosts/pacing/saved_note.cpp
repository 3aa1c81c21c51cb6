// Apart from the rest of the status line: only the window saves pictures, and paths would
// bring the page a part of the C++ library it has no other use for.
#include "hosts/pacing/status_line.h"

namespace pacing {

std::string saved_note(const std::filesystem::path& file,
                       const std::optional<std::filesystem::path>& home) {
  const std::filesystem::path folder = file.parent_path();
  std::string shown = folder.string();
  if (home && !home->empty()) {
    const std::filesystem::path relative = folder.lexically_relative(*home);
    if (!relative.empty() && *relative.begin() != "..") {
      shown = relative == "." ? "~" : "~/" + relative.string();
    }
  }
  return "Saved " + file.filename().string() + " in " + shown;
}

}  // namespace pacing
