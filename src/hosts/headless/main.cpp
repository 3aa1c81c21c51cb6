// znq41-headless: runs the program under a key script with a virtual screen, keyboard and
// clock, and prints one line on how the run ended.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_run.h"
#include "hosts/headless/snapshot.h"
#include "hosts/png/png_file.h"
#include "hosts/script/key_script.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

std::string read_script(const headless::Options& options) {
  if (!options.keys_path) {
    std::ostringstream text;
    text << std::cin.rdbuf();
    if (std::cin.bad())
      throw headless::UsageError("cannot read the key script from standard input");
    return text.str();
  }
  std::error_code error;
  if (std::filesystem::is_directory(*options.keys_path, error)) {
    throw headless::UsageError("cannot read the key script " + options.keys_path->string() +
                               ": it is a folder");
  }
  std::ifstream file(*options.keys_path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file.is_open() || file.bad()) {
    throw headless::UsageError("cannot read the key script " + options.keys_path->string());
  }
  return text;
}

int fail(const std::string& message, int status) {
  std::cerr << "znq41-headless: " << message << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const headless::Options options = headless::parse_options(args);
    if (options.help) {
      std::cout << headless::usage_text();
      return 0;
    }
    const std::string script = read_script(options);
    const headless::HeadlessRun run = headless::run_headless(options, script);
    std::cout << headless::result_line(run) << '\n';
    return run.exit_status;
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
