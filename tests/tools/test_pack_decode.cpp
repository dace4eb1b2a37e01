// kestravo-pack decode reads a data file as the program's text-mode line reader does: carriage
// returns dropped (between a run code and its count too), Ctrl-Z the end, each piece of a line
// cut at 79 characters and a blank run's blanks past the cut lost; a block boundary anywhere.
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/table.h"
#include "tools/pack/pack.h"

namespace {

std::string decoded(const kt::ScratchDir& dir, const std::string& stored, bool raw) {
  const std::string path = dir.write("D.DAY", stored);
  std::string source, error;
  EXPECT_TRUE(pack::decode_data_file(path, raw, source, error)) << error;
  return source;
}

TEST(PackDecode, ReadsAsTheProgramsLineReader) {
  kt::ScratchDir dir("kestravo-decode");
  struct Case {
    std::string name, stored, raw_source, utf8_source;
  };
  const std::string run5 = std::string("\x07") + static_cast<char>(65 + 5);
  const std::vector<Case> cases = {
      {"CR LF", ".-\r\n", ".-\n", ".-\n"},
      {"a run", run5 + ".\r\n", "     .\n", "     .\n"},
      {"a run cut at 79", std::string(77, '.') + run5 + ".\n", std::string(77, '.') + "  .\n",
       std::string(77, '.') + "  .\n"},
      {"a CR between the run code and its count", std::string("\x07\r") + static_cast<char>(65 + 3) + ".", "   .",
       "   ."},
      {"Ctrl-Z ends the file", ".-\x1a..\n", ".-", ".-"},
      {"a run code at the end", ".\x07", ".", "."},
      {"a count below the base", std::string("\x07") + static_cast<char>(60) + ".", ".", "."},
      {"the spare blank", "\x80.", " .", " ."},
      {"a long line loses nothing but runs", std::string(200, '.') + "\n", std::string(200, '.') + "\n",
       std::string(200, '.') + "\n"},
      {"letters and digits deciphered, glyphs spelt", "\x01\x02\n", "\x01\x02\n", "\u263a\u263b\n"},
  };
  kt::each_case(cases, [&](const Case& c) {
    EXPECT_EQ(decoded(dir, c.stored, true), c.raw_source);
    EXPECT_EQ(decoded(dir, c.stored, false), c.utf8_source);
    // Bytes held in memory decode as the file does.
    EXPECT_EQ(pack::decode_bytes(c.stored, true), c.raw_source);
    EXPECT_EQ(pack::decode_bytes(c.stored, false), c.utf8_source);
  });
}

// Runs and carriage returns at every place around the 256 KiB block a decoder may read at a
// time: each line of 40 stored bytes (a run of 30 blanks, 37 dots, CR LF) decodes to 67
// characters and its line feed.
TEST(PackDecode, BlockBoundariesChangeNothing) {
  kt::ScratchDir dir("kestravo-decode");
  const std::string stored_line = std::string("\x07") + static_cast<char>(65 + 30) + std::string(36, '.') + "\r\n";
  const std::string source_line = std::string(30, ' ') + std::string(36, '.') + "\n";
  std::string stored, source;
  for (int shift = 0; shift < 40; ++shift) {
    stored.clear();
    source.clear();
    stored += std::string(static_cast<std::size_t>(shift), '-') + "\n";
    source += std::string(static_cast<std::size_t>(shift), '-') + "\n";
    while (stored.size() < (std::size_t{256} << 10) + 200) {
      stored += stored_line;
      source += source_line;
    }
    ASSERT_EQ(decoded(dir, stored, true), source) << "shift " << shift;
  }
}

}  // namespace
