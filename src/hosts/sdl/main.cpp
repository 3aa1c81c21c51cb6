// znq41: the program in a window.
#include <iostream>

#include "app/program.h"
#include "hosts/sdl/window_host.h"

int main(int /*argc*/, char** /*argv*/) {
  try {
    sdl::WindowHost host;
    try {
      return app::run_program(host);
    } catch (const platform::HostStop& stop) {
      return stop.exit_status;  // the window was closed
    }
  } catch (const std::exception& error) {
    std::cerr << "znq41: " << error.what() << '\n';
    return 1;
  }
}
