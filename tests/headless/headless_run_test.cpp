#include "hosts/headless/headless_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "headless/temp_dir.h"
#include "hosts/headless/output_file.h"
#include "hosts/png/png_file.h"
#include "hosts/script/civil_time.h"
#include "platform/screen.h"

namespace headless {
namespace {

constexpr platform::ClockReading kStart{45358, 0};

Options at_start() {
  Options options;
  options.now = kStart;
  return options;
}

// A stand-in for the program: echoes keys until Enter, counts a tracking cycle per key,
// then prints a farewell after its last key, as the hidden answer does.
int echo_line_program(platform::Host& host, mission::MissionState&, control::TrackObserver*,
                      const sky::ElementSet* = nullptr) {
  platform::Screen screen;
  screen.write("? ");
  for (;;) {
    const platform::Key key = host.read_key(screen);
    // The cycle is counted before the test for Enter, so Enter counts too: "hi\n" gives three.
    // When the script runs out, read_key above does not come back and nothing after the loop is
    // reached.
    host.tracking_cycle_done(screen, platform::CyclePace::quick);
    if (key == platform::kKeyEnter) break;
    screen.put_char(static_cast<char>(key.ascii));
  }
  screen.new_line();
  screen.write("bye");
  // Comes after Enter, so the lock value in the result line tells whether the program got to its
  // end. program_ended then hands over the screen with "bye", which no earlier call has shown to
  // the host.
  host.write_lock_byte(0x4a);
  host.program_ended(screen);
  return 0;
}

// A file that can't be opened reads as empty text, so a match with a non-empty text also proves
// that the file exists.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(HeadlessRun, AProgramThatEndsItselfEndsTheRun) {
  const HeadlessRun run = run_headless_with(at_start(), "hi\n", echo_line_program);
  EXPECT_EQ(run.ended_by, EndedBy::program);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.cycles, 3);
  EXPECT_EQ(result_line(run), "ended=program exit=0 cycles=3 lock=0x4a");
  EXPECT_EQ(run.final_text.substr(0, 8), "? hi\nbye");
}

TEST(HeadlessRun, AUsedUpScriptEndsTheRunWithStatusZero) {
  const HeadlessRun run = run_headless_with(at_start(), "h{locks 0x40}",
                                            [](platform::Host& host, mission::MissionState& state,
                                               control::TrackObserver*, const sky::ElementSet*) {
                                              echo_line_program(host, state, nullptr);
                                              // Not reached: the script has no Enter, so the run
                                              // is over inside the echo loop. The exit=0 below
                                              // therefore belongs to the script's end, and the
                                              // lock keeps the 0x40 that the script set.
                                              return 3;
                                            });
  EXPECT_EQ(run.ended_by, EndedBy::script);
  EXPECT_EQ(result_line(run), "ended=script exit=0 cycles=1 lock=0x40");
  EXPECT_EQ(run.final_text.substr(0, 4), "? h\n");
}

TEST(HeadlessRun, TheProgramsExitStatusIsPassedOn) {
  const HeadlessRun run = run_headless_with(at_start(), "\n",
                                            [](platform::Host& host, mission::MissionState& state,
                                               control::TrackObserver*, const sky::ElementSet*) {
                                              echo_line_program(host, state, nullptr);
                                              return 3;
                                            });
  EXPECT_EQ(result_line(run), "ended=program exit=3 cycles=1 lock=0x4a");
}

TEST(HeadlessRun, TheOutFolderIsMadeAndGetsSnapshotsAndTheFinalFrame) {
  headless_test::TempDir dir;
  Options options = at_start();
  options.out_dir = dir.path() / "new" / "out";
  // The snapshot falls between the k and Enter, so its text has "ok" but not yet "bye". Its name,
  // typed, becomes the stem of the .txt and .png files.
  const HeadlessRun run = run_headless_with(options, "ok{snap typed}\n", echo_line_program);
  ASSERT_EQ(run.snapshots.size(), 1u);
  EXPECT_EQ(file_text(*options.out_dir / "typed.txt"), run.snapshots[0].text);
  EXPECT_EQ(run.snapshots[0].text.substr(0, 5), "? ok\n");
  EXPECT_TRUE(png::read_png(*options.out_dir / "typed.png"));
  EXPECT_EQ(file_text(*options.out_dir / "final.txt"), run.final_text);
  const auto image = png::read_png(*options.out_dir / "final.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 400);
}

TEST(HeadlessRun, ABadScriptOrOutFolderStopsBeforeTheProgramRuns) {
  bool ran = false;
  const auto program = [&ran](platform::Host&, mission::MissionState&, control::TrackObserver*,
                              const sky::ElementSet*) {
    ran = true;
    return 0;
  };
  EXPECT_THROW(run_headless_with(at_start(), "{nope}", program), script::KeyScriptError);

  headless_test::TempDir dir;
  std::ofstream(dir.path() / "file") << "in the way";
  Options options = at_start();
  // This path lies below a regular file, so no folder can be made there.
  options.out_dir = dir.path() / "file" / "out";
  EXPECT_THROW(run_headless_with(options, "", program), HeadlessError);
  EXPECT_FALSE(ran);
}

// A stand-in that writes a trace row per cycle for a while, then reads a key.
int tracing_program(platform::Host& host, mission::MissionState& state,
                    control::TrackObserver* observer, const sky::ElementSet*) {
  // The observer is used without a null check; the cases below pair this program only with the
  // trace output.
  observer->track_started();
  for (int cycle = 0; cycle < 1000; ++cycle) observer->cycle_done(state);
  return echo_line_program(host, state, observer);
}

// Every output a run writes: a write or close that fails ends the run with an error that
// names the file, whether it fails at once, mid-run or only at the close. The out folder's
// files are made to fail by a link to /dev/full at their names, which is refused as a link.
TEST(HeadlessRun, AFailedWriteEndsTheRunNamingTheFile) {
  const std::filesystem::path full = "/dev/full";
  if (!std::filesystem::exists(full)) GTEST_SKIP() << "no /dev/full here";
  struct Case {
    std::string output;  // trace, state, or a file of the out folder made to fail
    const char* script;
    // Null stands for the real program, started through run_headless.
    ProgramMain program;
  };
  const std::vector<Case> cases = {
      {"trace", "hi\n", echo_line_program},  // a header only: fails at the close
      {"trace", "hi\n", tracing_program},    // fails mid-run
      {"state", "", nullptr},
      {"final.txt", "hi\n", echo_line_program},
      {"final.png", "hi\n", echo_line_program},
      {"typed.txt", "ok{snap typed}\n", echo_line_program},
      {"typed.png", "ok{snap typed}\n", echo_line_program},
  };
  for (const Case& c : cases) {
    headless_test::TempDir dir;
    Options options = at_start();
    options.out_dir = dir.path();
    std::filesystem::path failing = dir.path() / c.output;
    if (c.output == "trace") {
      // failing is the path the error must name: the device itself for the trace and the state,
      // whose paths are free to choose, but the link's own path for files whose names the run
      // fixes within the out folder.
      options.trace_path = failing = full;
    } else if (c.output == "state") {
      options.state_path = failing = full;
    } else {
      std::filesystem::create_symlink(full, failing);
    }
    try {
      if (c.program) {
        run_headless_with(options, c.script, c.program);
      } else {
        run_headless(options, c.script);
      }
      ADD_FAILURE() << c.output << ": the run reported success";
    } catch (const std::runtime_error& error) {
      // Both types are caught through their common base, so a runtime_error of another kind fails
      // here instead of passing as a write error.
      EXPECT_TRUE(dynamic_cast<const WriteError*>(&error) ||
                  dynamic_cast<const png::PngError*>(&error))
          << c.output << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find(failing.string()), std::string::npos)
          << error.what();
    }
  }
}

TEST(HeadlessRun, TheEndOfTheCalendarEndsTheRunWithItsFilesWritten) {
  headless_test::TempDir dir;
  Options options;
  options.now = script::parse_civil_time("2078-12-31T23:59:58");
  options.out_dir = dir.path();
  // The clock starts two seconds before midnight. The first wait brings it to 23:59:59.5; the
  // second would pass the end, so the run stops with 1500 ms elapsed. By then a and b have made
  // two cycles, c is never read, and the lock byte is still 0x00 because Enter never came.
  const HeadlessRun run = run_headless_with(options, "a{wait 1.5}b{wait 1}c\n", echo_line_program);
  EXPECT_EQ(run.ended_by, EndedBy::calendar);
  EXPECT_EQ(result_line(run), "ended=calendar exit=0 cycles=2 lock=0x00");
  EXPECT_EQ(run.elapsed_ms, 1500);
  EXPECT_EQ(file_text(dir.path() / "final.txt"), run.final_text);
  EXPECT_EQ(run.final_text.substr(0, 5), "? ab\n");
}

}  // namespace
}  // namespace headless
