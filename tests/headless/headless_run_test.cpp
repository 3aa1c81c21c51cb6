#include "hosts/headless/headless_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "headless/temp_dir.h"
#include "hosts/png/png_file.h"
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
int echo_line_program(platform::Host& host, mission::MissionState&, control::TrackObserver*) {
  platform::Screen screen;
  screen.write("? ");
  for (;;) {
    const platform::Key key = host.read_key(screen);
    host.tracking_cycle_done(screen, platform::CyclePace::quick);
    if (key == platform::kKeyEnter) break;
    screen.put_char(static_cast<char>(key.ascii));
  }
  screen.new_line();
  screen.write("bye");
  host.write_lock_byte(0x4a);
  host.program_ended(screen);
  return 0;
}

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
  const HeadlessRun run = run_headless_with(
      at_start(), "h{locks 0x40}",
      [](platform::Host& host, mission::MissionState& state, control::TrackObserver*) {
        echo_line_program(host, state, nullptr);
        return 3;
      });
  EXPECT_EQ(run.ended_by, EndedBy::script);
  EXPECT_EQ(result_line(run), "ended=script exit=0 cycles=1 lock=0x40");
  EXPECT_EQ(run.final_text.substr(0, 4), "? h\n");
}

TEST(HeadlessRun, TheProgramsExitStatusIsPassedOn) {
  const HeadlessRun run = run_headless_with(
      at_start(), "\n",
      [](platform::Host& host, mission::MissionState& state, control::TrackObserver*) {
        echo_line_program(host, state, nullptr);
        return 3;
      });
  EXPECT_EQ(result_line(run), "ended=program exit=3 cycles=1 lock=0x4a");
}

TEST(HeadlessRun, TheOutFolderIsMadeAndGetsSnapshotsAndTheFinalFrame) {
  headless_test::TempDir dir;
  Options options = at_start();
  options.out_dir = dir.path() / "new" / "out";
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
  const auto program = [&ran](platform::Host&, mission::MissionState&, control::TrackObserver*) {
    ran = true;
    return 0;
  };
  EXPECT_THROW(run_headless_with(at_start(), "{nope}", program), script::KeyScriptError);

  headless_test::TempDir dir;
  std::ofstream(dir.path() / "file") << "in the way";
  Options options = at_start();
  options.out_dir = dir.path() / "file" / "out";
  EXPECT_THROW(run_headless_with(options, "", program), HeadlessError);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace headless
