// Wayland is left out of SDL's drivers only when libwayland could not connect anyway.
#include "hosts/sdl/video_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdl {
namespace {

TEST(VideoDriver, WaylandIsLeftOutOnlyWhereItCouldOnlyFail) {
  // Wayland stands in the middle, so the expected list also shows that the others keep their order
  // and spelling.
  const std::vector<std::string> drivers = {"x11", "wayland", "KMSDRM", "offscreen"};
  const std::string without_wayland = "x11,KMSDRM,offscreen";
  struct Case {
    const char* what;
    VideoEnvironment environment;
    std::optional<std::string> list;
  };
  // The environment's fields are, in order, the user's driver choice, the Wayland display, the
  // handed-down socket and the runtime folder. No list means nothing is left out; a relative
  // display name needs the runtime folder, an absolute one does not.
  const Case cases[] = {
      {"nothing set", {}, without_wayland},
      {"a relative runtime folder", {{}, {}, {}, "run/user"}, without_wayland},
      {"a runtime folder: wayland-0 may be there", {{}, {}, {}, "/run/user/1000"}, {}},
      {"an absolute Wayland display", {{}, "/tmp/wl", {}, {}}, {}},
      {"a relative display without a runtime folder", {{}, "wayland-1", {}, {}}, without_wayland},
      {"a socket handed down", {{}, {}, "5", {}}, {}},
      {"the user's own choice", {"wayland", {}, {}, {}}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(video_drivers_to_try(c.environment, drivers), c.list) << c.what;
  }
}

}  // namespace
}  // namespace sdl
