// A snapshot of the screen: its character grid as text and its pixels as a PNG.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "hosts/script/script_host.h"
#include "platform/screen.h"

namespace headless {

using script::snapshot_text;

// Writes dir/name.txt and dir/name.png (rendered without the cursor). Throws WriteError
// or PngError when a file cannot be written.
void write_snapshot(const std::filesystem::path& dir, std::string_view name,
                    const platform::Screen& screen);

}  // namespace headless
