// Snapshot files: NAME.txt from the screen's text rows, NAME.png from its rendering.
#include "hosts/headless/snapshot.h"

#include <fstream>

#include "hosts/png/png_file.h"
#include "platform/render.h"

namespace headless {

void write_snapshot(const std::filesystem::path& dir, std::string_view name,
                    const platform::Screen& screen) {
  const std::filesystem::path text_path = dir / (std::string(name) + ".txt");
  std::ofstream text_file(text_path, std::ios::binary | std::ios::trunc);
  text_file << snapshot_text(screen);
  text_file.close();
  if (!text_file) throw SnapshotError("cannot write " + text_path.string());
  png::write_png(dir / (std::string(name) + ".png"), platform::render(screen, false));
}

}  // namespace headless
