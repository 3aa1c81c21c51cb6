// The streamed read: a regular file of any length comes in pieces of at most the piece's
// size, in order, until the taker stops; anything else is refused with its reason without
// a read that could block.
#include "hosts/files/streamed_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "headless/temp_dir.h"

namespace files {
namespace {

using Outcome = StreamedFile::Outcome;

TEST(StreamedFile, ComesInBoundedPiecesInOrderUntilTheTakerStops) {
  headless_test::TempDir dir;
  const std::filesystem::path file = dir.path() / "f";
  std::string text;
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "\n";
  std::ofstream(file, std::ios::binary) << text;
  constexpr std::size_t kPiece = 100;
  std::string got;
  std::size_t largest = 0;
  EXPECT_EQ(read_in_pieces(
                file,
                [&](std::string_view piece) {
                  got += piece;
                  largest = std::max(largest, piece.size());
                  return true;
                },
                kPiece)
                .outcome,
            Outcome::read);
  EXPECT_EQ(got, text);
  EXPECT_EQ(largest, kPiece);
  int pieces = 0;
  EXPECT_EQ(read_in_pieces(
                file, [&](std::string_view) { return ++pieces < 3; }, kPiece)
                .outcome,
            Outcome::read);
  EXPECT_EQ(pieces, 3);
}

TEST(StreamedFile, OnlyARegularFileIsRead) {
  headless_test::TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  const auto never = [](std::string_view) {
    ADD_FAILURE() << "a piece was read";
    return false;
  };
  EXPECT_EQ(read_in_pieces(dir.path() / "none", never).outcome, Outcome::missing);
  const StreamedFile folder = read_in_pieces(dir.path(), never);
  EXPECT_EQ(folder.outcome, Outcome::refused);
  EXPECT_EQ(folder.reason, "it is a folder");
  const StreamedFile fifo = read_in_pieces(dir.path() / "fifo", never);  // no writer: no wait
  EXPECT_EQ(fifo.outcome, Outcome::refused);
  EXPECT_EQ(fifo.reason, "it is not a regular file");
}

}  // namespace
}  // namespace files
