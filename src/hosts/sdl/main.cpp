// znq41: the program in a window.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "hosts/element_file/element_file.h"
#include "hosts/elements/object_start.h"
#include "hosts/script/civil_time.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_file.h"
#include "hosts/sdl/window_host.h"
#include "hosts/sdl/window_options.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

int fail(const std::string& message, int status) {
  std::cerr << "znq41: " << message << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  sdl::WindowSetup setup;
  std::optional<sky::ElementSet> elements;
  std::vector<sky::ElementSet> file_sets;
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
    setup.clock_start = options.now;
    if (options.elements_path) {
      // The start for the clock's first reading, in UTC by the zone's rules as the program
      // finds them: read once the sets are, as a fetch may take its time.
      element_file::ElementsRead read = element_file::read_elements(
          *options.elements_path, options.refresh, options.object, [&options] {
            const platform::ClockReading start =
                options.now ? *options.now : script::local_time_now();
            return elements::utc_moment_of(start, script::system_utc_offset_s(start));
          });
      for (const std::string& note : read.notes) std::cerr << "znq41: " << note << '\n';
      const elements::ObjectStart& object = read.start;
      if (!object.error.empty()) return fail(object.error, kExitUsage);
      std::cerr << object.object_line << '\n';
      setup.typed_first = elements::answer_events(object);
      setup.object_line = object.object_line;
      elements = object.set;
      file_sets = std::move(read.file_sets);  // every object, for the passes page
    }
    setup.place_file = sdl::window_place_path(environment("XDG_CONFIG_HOME"), environment("HOME"));
    // Read on as the run goes, as the headless runner reads it, but never waiting for a
    // writer: the window has its events to handle meanwhile.
    if (options.keys_path) {
      auto file = std::make_unique<script::KeyScriptFile>(*options.keys_path,
                                                          script::ScriptReading::never_waits);
      file->refuse_fault_in_first_piece();
      setup.script = std::move(file);
    }
  } catch (const sdl::UsageError& error) {
    return fail(error.what(), kExitUsage);
  } catch (const script::KeyScriptError& error) {
    return fail(error.what(), kExitUsage);
  }

  try {
    sdl::WindowHost host(std::move(setup));
    return app::run_program(host, elements ? &*elements : nullptr, file_sets);
  } catch (const platform::HostStop& stop) {
    return stop.exit_status;  // the window was closed
  } catch (const script::KeyScriptError& error) {
    return fail(error.what(), kExitUsage);  // found as the run reached it, as in the runner
  } catch (const sdl::NoDisplayError& error) {
    return fail(std::string("cannot open a window: no display (") + error.what() +
                    "). Run it on a desktop, or use znq41-headless to run the program with a "
                    "virtual screen.",
                kExitFailure);
  } catch (const std::exception& error) {
    return fail(error.what(), kExitFailure);
  }
}
