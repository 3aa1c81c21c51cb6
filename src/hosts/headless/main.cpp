// znq41-headless: runs the program under a key script with a virtual screen, keyboard and
// clock, and prints one line on how the run ended.
#include <iostream>
#include <string>
#include <vector>

#include "hosts/files/file_id.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/snapshot.h"
#include "hosts/png/png_file.h"
#include "hosts/script/end_line.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_file.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

int fail(const std::string& message, int status) {
  std::cerr << "znq41-headless: " << message << '\n';
  return status;
}

// What goes to standard output must arrive there too (a full disk, a closed pipe).
int print(const std::string& text, int status) {
  std::cout << text << std::flush;
  if (!std::cout) return fail("cannot write to standard output", kExitFailure);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    headless::Options options = headless::parse_options(args);
    options.object_line_to = [](const std::string& line) { std::cerr << line << '\n'; };
    options.note_to = [](const std::string& line) {
      std::cerr << "znq41-headless: " << line << '\n';
    };
    if (options.help) return print(headless::usage_text(), 0);
    if (options.version) return print(headless::version_text(), 0);
    script::KeyScriptFile script(options.keys_path);
    const headless::HeadlessRun run =
        headless::run_headless(options, script, files::file_id(script.descriptor()));
    if (run.ended_by == headless::EndedBy::calendar) {
      return fail(script::calendar_end_message(), kExitUsage);
    }
    return print(headless::result_line(run) + '\n', run.exit_status);
  } catch (const headless::UsageError& error) {
    return fail(error.what(), kExitUsage);
  } catch (const script::KeyScriptError& error) {
    return fail(error.what(), kExitUsage);
  } catch (const headless::HeadlessError& error) {
    return fail(error.what(), kExitUsage);
  } catch (const std::exception& error) {
    return fail(error.what(), kExitFailure);
  }
}
