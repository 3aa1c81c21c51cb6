// znq41: the program in a window.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "hosts/script/key_script.h"
#include "hosts/sdl/window_host.h"
#include "hosts/sdl/window_options.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

std::string read_key_script(const std::filesystem::path& path) {
  if (path == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    if (std::cin.bad()) throw sdl::UsageError("cannot read the key script from standard input");
    return text.str();
  }
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw sdl::UsageError("cannot read the key script " + path.string() + ": it is a folder");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) throw sdl::UsageError("cannot read the key script " + path.string());
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw sdl::UsageError("cannot read the key script " + path.string());
  return text;
}

int fail(const std::string& message, int status) {
  std::cerr << "znq41: " << message << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  sdl::WindowSetup setup;
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const sdl::WindowOptions options = sdl::parse_window_options(args);
    if (options.help) {
      std::cout << sdl::window_usage_text();
      return 0;
    }
    if (options.version) {
      std::cout << sdl::window_version_text();
      return 0;
    }
    setup.full_screen = options.full_screen;
    setup.scale = options.scale;
    if (options.keys_path)
      setup.script = script::parse_key_script(read_key_script(*options.keys_path));
  } catch (const sdl::UsageError& error) {
    return fail(error.what(), kExitUsage);
  } catch (const script::KeyScriptError& error) {
    return fail(error.what(), kExitUsage);
  }

  try {
    sdl::WindowHost host(std::move(setup));
    return app::run_program(host);
  } catch (const platform::HostStop& stop) {
    return stop.exit_status;  // the window was closed
  } catch (const sdl::NoDisplayError& error) {
    return fail(std::string("cannot open a window: no display (") + error.what() +
                    "). Run it on a desktop, or use znq41-headless to run the program with a "
                    "virtual screen.",
                kExitFailure);
  } catch (const std::exception& error) {
    return fail(error.what(), kExitFailure);
  }
}
