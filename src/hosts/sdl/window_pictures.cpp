// The window's pictures: the screen saved as a PNG file, and the window's own icon.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "hosts/files/new_file.h"
#include "hosts/png/png_file.h"
#include "hosts/script/civil_time.h"
#include "hosts/sdl/screenshot_file.h"
#include "hosts/sdl/window_host.h"
#include "hosts/sdl/window_icon.h"
#include "platform/render.h"

namespace sdl {
namespace {

// Turns the screen into PNG files on request and gives the window its icon. Saving renders the
// screen once, settles on one folder from the environment and the user-dirs file, then writes that
// image under each name waiting in pictures_. Each result goes to standard error and to the status
// note.
constexpr int kIconBytesPerPixel = 3;
constexpr const char* kNotSavedNote = "Not saved: ";

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

PicturesSetting pictures_setting() {
  PicturesSetting setting;
  setting.home = environment("HOME");
  setting.xdg_pictures_dir = environment("XDG_PICTURES_DIR");
  if (const auto path = user_dirs_path(environment("XDG_CONFIG_HOME"), setting.home)) {
    setting.user_dirs = read_user_dirs(*path, std::cerr);
  }
  return setting;
}

std::filesystem::path pictures_folder() {
  const std::vector<std::filesystem::path> folders = pictures_folders(pictures_setting());
  std::error_code error;
  // The error_code overload keeps a candidate that cannot be examined from throwing; it is just
  // passed over. If none is a directory, the last candidate is returned anyway, so the list must
  // not be empty.
  for (const std::filesystem::path& folder : folders) {
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return folders.back();
}

}  // namespace

void WindowHost::save_pictures(const platform::Screen& screen) {
  const platform::RgbImage image = platform::render(screen, false);
  const std::filesystem::path folder = pictures_folder();
  for (const std::string& name : pictures_) {
    NewPicture picture =
        make_free_png(folder, name.empty() ? screenshot_stem(script::local_time_now()) : name);
    // The try sits inside the loop, so a picture that fails is reported and the next name still
    // gets its turn.
    try {
      if (!picture.file) {
        throw png::PngError("cannot write " + picture.path.string() + ": " +
                            files::open_failure_reason(picture.error));
      }
      png::write_png(std::move(picture.file), picture.path, image);
      std::cerr << "znq41: saved the screen as " << picture.path.string() << '\n';
      status_.note(pacing::saved_note(picture.path, environment("HOME")), Clock::now());
    } catch (const png::PngError& error) {
      std::cerr << "znq41: the screen was not saved: " << error.what() << '\n';
      status_.note(std::string(kNotSavedNote) + error.what(), Clock::now());
    }
  }
  // Failed names are dropped too, so they are not tried again at the next save.
  pictures_.clear();
  show_status(Clock::now());
}

void WindowHost::set_window_icon() {
  const std::optional<platform::RgbImage> icon = png::read_png(window_icon_png());
  if (!icon) return;
  // The surface borrows the icon's pixels, so icon must outlive it. Rows are packed without
  // padding: 32 pixels make a pitch of 96 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(icon->rgb.data()), icon->width, icon->height,
      kIconBytesPerPixel * 8, icon->width * kIconBytesPerPixel, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return;  // the window manager's own icon will do
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

}  // namespace sdl
