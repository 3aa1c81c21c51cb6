// A snapshot of the screen: its character grid as text and its pixels as a PNG.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "hosts/script/script_host.h"
#include "platform/screen.h"

namespace headless {

using script::snapshot_text;

// The files of a snapshot, and the name of the one written at the end of a run.
constexpr std::string_view kSnapshotExtensions[] = {".txt", ".png"};
constexpr std::string_view kFinalSnapshotName = "final";

// dir/NAME plus the extension.
std::filesystem::path snapshot_path(const std::filesystem::path& dir, std::string_view name,
                                    std::string_view extension);

// Writes dir/name.txt and dir/name.png (rendered without the cursor), never through a link
// at their names. Throws WriteError or PngError when a file cannot be written.
void write_snapshot(const std::filesystem::path& dir, std::string_view name,
                    const platform::Screen& screen);

}  // namespace headless
