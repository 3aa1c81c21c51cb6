// Snapshot files: NAME.txt from the screen's text rows, NAME.png from its rendering.
#include "hosts/headless/snapshot.h"

#include "hosts/headless/output_file.h"
#include "hosts/png/png_file.h"
#include "platform/render.h"

namespace headless {

void write_snapshot(const std::filesystem::path& dir, std::string_view name,
                    const platform::Screen& screen) {
  const std::filesystem::path text_path = dir / (std::string(name) + ".txt");
  write_whole_file(text_path, snapshot_text(screen), "the snapshot");
  png::write_png(dir / (std::string(name) + ".png"), platform::render(screen, false));
}

}  // namespace headless
