#include "hosts/script/script_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "headless/temp_dir.h"

namespace script {
namespace {

std::vector<script::ScriptEvent> read_all(KeyScriptFile& file) {
  std::vector<script::ScriptEvent> events;
  while (auto event = file.next()) events.push_back(*event);
  return events;
}

std::string message_of(KeyScriptFile& file) {
  try {
    read_all(file);
  } catch (const script::KeyScriptError& error) {
    return error.what();
  }
  return "(no error)";
}

class KeyScriptFileTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& text) {
    const auto path = dir_.path() / "keys.txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  headless_test::TempDir dir_;
};

// A script longer than the pieces it is read in, cut inside tokens and between CR and LF.
TEST_F(KeyScriptFileTest, AScriptReadInPiecesGivesTheEventsOfTheWhole) {
  std::string text;
  while (text.size() < 3 * kScriptPieceBytes) text += "ab{wait 1.5}\r\n{snap s}{up}x\r";
  KeyScriptFile file(write(text));
  EXPECT_EQ(read_all(file), script::parse_key_script(text));
  EXPECT_EQ(file.next(), std::nullopt);  // and stays at its end
}

// A fault far into the script comes after all the events before it, with its place.
TEST_F(KeyScriptFileTest, AFaultFarIntoTheScriptComesWhenItIsReached) {
  const std::string keys(4 * kScriptPieceBytes, 'k');
  KeyScriptFile file(write("\n" + keys + "\x01"));
  std::size_t before = 0;
  EXPECT_EQ(file.next(), script::key_event(platform::kKeyEnter));
  try {
    while (file.next()) ++before;
    ADD_FAILURE() << "accepted a control character";
  } catch (const script::KeyScriptError& error) {
    EXPECT_EQ(before, keys.size());
    EXPECT_NE(std::string(error.what()).find("line 2, column " + std::to_string(keys.size() + 1)),
              std::string::npos)
        << error.what();
  }
}

TEST_F(KeyScriptFileTest, AScriptThatCannotBeReadIsRefusedNamingIt) {
  const auto missing = dir_.path() / "missing.txt";
  for (const auto& path : {missing, dir_.path()}) {
    try {
      KeyScriptFile file(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const script::KeyScriptError& error) {
      EXPECT_NE(std::string(error.what()).find("cannot read the key script " + path.string()),
                std::string::npos)
          << error.what();
    }
  }
  KeyScriptFile unclosed(write("ok{wait 2"));
  EXPECT_NE(message_of(unclosed).find("column 3: '{' without its '}'"), std::string::npos);
}

// A FIFO is streaming input: the keys written so far arrive while the writer goes on.
TEST_F(KeyScriptFileTest, AFifoIsReadAsItIsWritten) {
  const auto fifo = dir_.path() / "keys.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::promise<void> first_keys_taken;
  std::future<void> taken = first_keys_taken.get_future();
  bool in_time = false;
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << "ab" << std::flush;
    // The rest only once the reader has the first keys (or, if it waits for more, later).
    in_time = taken.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    out << "{stop}";
  });
  KeyScriptFile file(fifo);
  EXPECT_EQ(file.next(), script::key_event(platform::char_key('a')));
  EXPECT_EQ(file.next(), script::key_event(platform::char_key('b')));
  first_keys_taken.set_value();
  EXPECT_EQ(file.next(), script::stop_event());
  EXPECT_EQ(file.next(), std::nullopt);
  writer.join();
  EXPECT_TRUE(in_time);
}

}  // namespace
}  // namespace script
