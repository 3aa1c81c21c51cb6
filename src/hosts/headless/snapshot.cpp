// Snapshot files: NAME.txt from the screen's text rows, NAME.png from its rendering.
#include "hosts/headless/snapshot.h"

#include "hosts/headless/output_file.h"
#include "hosts/png/png_file.h"
#include "platform/render.h"

namespace headless {

std::filesystem::path snapshot_path(const std::filesystem::path& dir, std::string_view name,
                                    std::string_view extension) {
  // The extension is appended to the name, not swapped in for whatever follows its last dot, so
  // "a.1" with ".txt" gives "a.1.txt".
  return dir / (std::string(name) + std::string(extension));
}

void write_snapshot(const std::filesystem::path& dir, std::string_view name,
                    const platform::Screen& screen) {
  // The names bind in the order of kSnapshotExtensions, text first; an entry added there stops
  // this line compiling.
  const auto [text, picture] = kSnapshotExtensions;
  write_whole_file(snapshot_path(dir, name, text), snapshot_text(screen), "the snapshot");
  png::write_png(snapshot_path(dir, name, picture), platform::render(screen, false));
}

}  // namespace headless
