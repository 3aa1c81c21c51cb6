/*
 * Turns the command line into Options, or throws UsageError at the first argument it cannot use.
 * parse_options walks the arguments once, splits each into a name and perhaps an inline value, and
 * passes the value to the helper that checks its form and range. Which options are required is
 * settled only after the walk, so --help works alone, yet a bad argument beside it still fails. An
 * option given again replaces its earlier value, except --object, which adds to a list.
 */
#include "hosts/passes/passes_options.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "hosts/cli/option_argument.h"
#include "hosts/cli/version_text.h"
#include "hosts/script/civil_time.h"
#include "platform/clock.h"
#include "sky/element_text.h"

namespace passes {
namespace {

// More threads than this are no help to any machine the program runs on.
constexpr unsigned kMaxThreads = 1024;

// The whole text as a finite number, or nothing.
std::optional<double> number(std::string_view text) {
  // from_chars takes no plus sign and skips no leading spaces, so "+5" and " 5" are both refused.
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end is compared because from_chars stops quietly at the first character it cannot use, as
  // after the 10 of "10deg". The finite test is needed because it also reads "inf" and "nan" as
  // numbers.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// A limit as the messages give it: 0, 90, 720.
std::string limit_text(double value) {
  // The cast drops any fraction, so the limits passed in must be whole numbers; 22.5 would be
  // shown as 22.
  return std::to_string(static_cast<int>(value));
}

double number_in(std::string_view option, std::string_view text, double low, double high,
                 bool low_included) {
  const std::optional<double> value = number(text);
  // The upper limit always belongs to the range, the lower one only on request: 0 is a fine
  // --min-elevation but no span for --hours.
  const bool above_low = value && (low_included ? *value >= low : *value > low);
  if (!value || !above_low || *value > high) {
    throw UsageError(std::string(option) + " " + std::string(text) + ": not a number " +
                     (low_included ? "from " : "above ") + limit_text(low) +
                     (low_included ? " to " : " and at most ") + limit_text(high));
  }
  return *value;
}

sky::Observer observer(std::string_view text) {
  // Splits at the first comma, so "48.2,16.4" gives latitude 48.2 and longitude 16.4. A second
  // comma stays in the longitude's text, where number refuses it.
  const std::size_t comma = text.find(',');
  const std::string whole = "--observer " + std::string(text) + ": ";
  if (comma == std::string_view::npos) throw UsageError(whole + "not LAT,LON");
  const std::optional<double> lat = number(text.substr(0, comma));
  const std::optional<double> lon = number(text.substr(comma + 1));
  if (!lat || !lon) throw UsageError(whole + "not LAT,LON in degrees");
  if (*lat < -90 || *lat > 90) throw UsageError(whole + "the latitude is not from -90 to 90");
  if (*lon < -180 || *lon > 180) throw UsageError(whole + "the longitude is not from -180 to 180");
  return {*lat, *lon};
}

// YYYY-MM-DDTHH:MM:SSZ, within the years element sets' epochs may take.
sky::UtcMoment from_moment(std::string_view text) {
  // Built before the checks because a missing Z, a time that does not parse and a year out of
  // range share one message.
  const std::string expected =
      "--from " + std::string(text) + ": not a UTC time YYYY-MM-DDTHH:MM:SSZ of the years " +
      std::to_string(sky::kFirstEpochYear) + " to " + std::to_string(sky::kLastEpochYear);
  if (!text.ends_with('Z')) throw UsageError(expected);
  const std::optional<platform::ClockReading> reading =
      script::parse_civil_time(text.substr(0, text.size() - 1));
  if (!reading) throw UsageError(expected);
  const int year = std::stoi(std::string(text.substr(0, 4)));  // four digits, as parsed
  if (year < sky::kFirstEpochYear || year > sky::kLastEpochYear) throw UsageError(expected);
  // The time of day becomes a fraction of the day: 12:00:00 is 4,320,000 of 8,640,000
  // centiseconds, which adds 0.5 to the serial.
  return {reading->day_serial +
          static_cast<double>(reading->centiseconds) / platform::kCentisecondsPerDay};
}

unsigned thread_count(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading into an unsigned refuses a minus sign, and a number too large for the type comes back
  // as an error, so neither wraps round into the range. "0" parses and is stopped by the lower
  // limit.
  if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > kMaxThreads) {
    throw UsageError("--threads " + std::string(text) + ": not a whole number from 1 to " +
                     std::to_string(kMaxThreads));
  }
  return value;
}

}  // namespace

Options parse_options(std::span<const std::string_view> args) {
  Options options;
  bool elements = false;
  // Kept apart from the options because latitude 0, longitude 0 is a place like any other and
  // cannot stand for "not given".
  bool observer_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const cli::OptionArgument arg = cli::split_option(args[i]);
    const auto flag = [&](bool& field) {
      if (arg.inline_value) throw UsageError(std::string(arg.name) + " takes no value");
      field = true;
    };
    // The options without a value are dealt with first and skip the rest of the loop, so they
    // never take the argument after them.
    if (arg.name == "--help" || arg.name == "-h") {
      flag(options.help);
      continue;
    }
    if (arg.name == "--version") {
      flag(options.version);
      continue;
    }
    if (arg.name == "--visible") {
      flag(options.visible_only);
      continue;
    }
    // Taking the next argument moves i past it, so the loop does not read it as an option; each
    // branch must therefore call this just once. The argument is taken whatever it looks like:
    // "--elements --visible" names a file called --visible.
    const auto value = [&]() -> std::string_view {
      if (arg.inline_value) return *arg.inline_value;
      if (i + 1 >= args.size()) throw UsageError(std::string(arg.name) + " needs a value");
      return args[++i];
    };
    if (arg.name == "--elements") {
      options.elements = std::filesystem::path(value());
      // An empty path can come from an empty argument or an empty inline value, and would
      // otherwise count as given.
      if (options.elements.empty()) throw UsageError("--elements was given an empty path");
      elements = true;
    } else if (arg.name == "--observer") {
      options.observer = observer(value());
      observer_given = true;
    } else if (arg.name == "--min-elevation") {
      options.min_elevation_deg = number_in("--min-elevation", value(), 0, 90, true);
    } else if (arg.name == "--from") {
      options.from = from_moment(value());
    } else if (arg.name == "--hours") {
      options.hours = number_in("--hours", value(), 0, kMaxHours, false);
    } else if (arg.name == "--object") {
      options.objects.emplace_back(value());
      if (options.objects.back().empty()) throw UsageError("--object was given an empty name");
    } else if (arg.name == "--threads") {
      options.threads = thread_count(value());
    } else {
      // No value was taken on this branch, so args[i] is still the option itself, inline value
      // included.
      throw UsageError("unknown option " + std::string(args[i]) + " (see --help)");
    }
  }
  // Must come before the checks for required options, or --help alone would be refused.
  if (options.help || options.version) return options;
  if (!elements) throw UsageError("--elements FILE|ADDRESS is needed (see --help)");
  if (!observer_given) throw UsageError("--observer LAT,LON is needed (see --help)");
  return options;
}

std::string usage_text() {
  // The years come from the constants from_moment checks, but the other limits and the defaults
  // are typed into the text: a change of kMaxHours, kMaxThreads or a default needs its line here
  // changed as well.
  return "usage: znq41-passes --elements FILE|ADDRESS --observer LAT,LON\n"
         "                    [--min-elevation DEG] [--from YYYY-MM-DDTHH:MM:SSZ]\n"
         "                    [--hours H] [--visible] [--object NAME|NUMBER]...\n"
         "                    [--threads N]\n"
         "Lists every object's passes over a place, by SGP4, as CSV on standard output.\n"
         "  --elements       element sets: two-line sets or OMM (CSV, JSON, XML); an\n"
         "                   address (http:// or https://) is fetched and kept in the\n"
         "                   cache, its copy used for two hours and when it cannot be\n"
         "                   reached; an object given more than once is its newest set\n"
         "  --observer       the place: latitude -90..90, longitude -180..180 (east\n"
         "                   positive), degrees, on the WGS-84 ellipsoid at sea level\n"
         "  --min-elevation  degrees above the horizon a pass rises past, 0..90\n"
         "                   (default: 10)\n"
         "  --from           the start, UTC, of the years " +
         std::to_string(sky::kFirstEpochYear) + " to " + std::to_string(sky::kLastEpochYear) +
         " (default: now)\n"
         "  --hours          the span, above 0 and at most 720 (default: 24)\n"
         "  --visible        only the passes seen in the dark with the object sunlit\n"
         "  --object         an object to list, by catalogue number or name (any part of\n"
         "                   it that only one name holds); again for more (default: all)\n"
         "  --threads        threads to work in, 1..1024 (default: one for each core)\n"
         "  --help           this text\n"
         "  --version        the program's version\n"
         "Writes the header object,catalogue_number,observer_lat_deg,... (the columns of\n"
         "znq41-headless --passes after the first two) and a row per pass, sorted by rise\n"
         "time; a pass already up at the start whose rise is not found comes first. An\n"
         "object SGP4 finds decayed at the start is left out with a line on standard\n"
         "error; one that decays within the span has its passes up to then.\n"
         "Exit status: 0; 1 when standard output cannot be written; 2 for a bad command\n"
         "line, element file or address, or an --object that matches none.\n";
}

std::string version_text() {
  return cli::version_text("znq41-passes");
}

}  // namespace passes
