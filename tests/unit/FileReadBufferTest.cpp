/*
 * Reads a temporary file through FileReadBuffer and a standard istream, and compares positions and
 * bytes with what was written. The fixture writes the file before each test and removes it
 * afterwards. byteAt() defines the contents, so an expected piece can be computed for any offset
 * without reading the file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <string>
#include <unistd.h>

#include "reading/FileReadBuffer.h"

namespace {

const int FILE_BYTES = 100;
// 100 bytes make six full pieces and a last one of 4.
const std::size_t PIECE_BYTES = 16;  // small, so that moves cross pieces

char byteAt(int offset) {
  // 7 and 26 share no factor, so 26 neighbouring offsets give 26 different letters: 0 is A, 1 is
  // H, 4 is C. A read from a slightly wrong place therefore shows.
  return static_cast<char>('A' + offset * 7 % 26);
}

// Stops at the end of the file as a read does, so bytesFrom(100, 5) is empty.
std::string bytesFrom(int offset, int count) {
  std::string bytes;
  for (int i = offset; i < offset + count && i < FILE_BYTES; ++i) bytes += byteAt(i);
  return bytes;
}

class FileReading : public ::testing::Test {
protected:
  std::string path;

  void SetUp() override {
    // mkstemp writes the final name into this array, so it can't be a string literal.
    char made[] = "/tmp/file-read-buffer-XXXXXX";
    const int file = mkstemp(made);
    ASSERT_GE(file, 0);
    close(file);
    path = made;
    std::ofstream out(path, std::ios::binary);
    out << bytesFrom(0, FILE_BYTES);
  }
  void TearDown() override { std::remove(path.c_str()); }
};

struct Move {
  const char* what;
  std::ios_base::seekdir from;
  int offset;
  int expectedPosition;
};

}

// Each move starts where the one before ended, after reading 5 bytes from
// there; every read is checked against the file.
TEST_F(FileReading, PositionsMovesAndReadsAgreeWithTheFile) {
  // Offsets from cur count from 5 bytes past the previous position: 8 is 0 + 5 + 3, 43 is 8 + 5 +
  // 30, and 44 is 43 + 5 - 4. A row put in between changes those after it.
  const Move moves[] = {
    {"at the start", std::ios_base::cur, 0, 0},
    {"forward within the piece in hand", std::ios_base::cur, 3, 8},
    {"forward across pieces", std::ios_base::cur, 30, 43},
    {"back within the piece in hand", std::ios_base::cur, -4, 44},
    {"back before the piece in hand", std::ios_base::beg, 2, 2},
    {"from the end", std::ios_base::end, -10, 90},
    {"to the end of the piece in hand", std::ios_base::beg, 32, 32},
    {"to the very end", std::ios_base::end, 0, 100},
  };
  FileReadBuffer buffer(path, PIECE_BYTES);
  ASSERT_TRUE(buffer.is_open());
  std::istream in(&buffer);
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    // A short read leaves the fail bit set, and seekg wouldn't move a failed stream.
    in.clear();
    in.seekg(move.offset, move.from);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(static_cast<int>(in.tellg()), move.expectedPosition);
    char read[5] = {};
    in.read(read, sizeof read);
    const std::string expected = bytesFrom(move.expectedPosition, sizeof read);
    EXPECT_EQ(std::string(read, static_cast<std::size_t>(in.gcount())), expected);
    EXPECT_EQ(in.eof(), expected.size() < sizeof read);
    // tellg answers -1 once the stream has failed, so the position is checked only after a full
    // read.
    if (!in.eof()) {
      EXPECT_EQ(static_cast<int>(in.tellg()), move.expectedPosition + 5);
    }
  }
}

TEST_F(FileReading, TheWholeFileReadsAsItIs) {
  FileReadBuffer buffer(path, PIECE_BYTES);
  std::istream in(&buffer);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, bytesFrom(0, FILE_BYTES));
}

TEST_F(FileReading, AMissingFileIsNotOpenAndReadsNothing) {
  FileReadBuffer buffer(path + ".missing");
  EXPECT_FALSE(buffer.is_open());
  std::istream in(&buffer);
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());
  // The failed get() set the fail bit; clearing it makes sure that the failure seen below is the
  // seek's own.
  in.clear();
  in.seekg(0);
  EXPECT_TRUE(in.fail());
}
