#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/datafile.h"
#include "platform/dos_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/table.h"

namespace {

class DecodeTest : public AppTest {
 protected:
  // Opens stored bytes as the program opens a data file.
  pc::DosFile& open_stored(const std::string& bytes) {
    write_file("TEST.DAY", bytes);
    EXPECT_TRUE(file.open(path_of("TEST.DAY"), pc::DosMode::read_text));
    return file;
  }
  // Every line read_data_line gives, then what the last call left (it gives none at the end).
  std::vector<std::string> data_lines(const std::string& bytes) {
    open_stored(bytes);
    std::vector<std::string> lines;
    while (char* line = read_data_line(file)) {
      lines.emplace_back(line);
      dos_free(line);
    }
    return lines;
  }
  std::string header(pc::DosFile& stream) {
    char* line = read_header_line(stream);
    EXPECT_NE(line, nullptr);
    std::string text = line != nullptr ? line : "";
    dos_free(line);
    return text;
  }

  pc::DosFile file;
};

TEST_F(DecodeTest, CipherTablesMeetTheirLayout) {
  ASSERT_EQ(std::strlen(letter_table), 58u);
  ASSERT_EQ(std::strlen(digit_table), 10u);
  EXPECT_EQ(std::string(letter_table + 26, 6), "      ");
  std::set<char> letters(letter_table, letter_table + 26);
  letters.insert(letter_table + 32, letter_table + 58);
  EXPECT_EQ(letters.size(), 52u);
  for (const char c : letters) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << c;
  bool crosses_case = false;
  for (int p = 0; p < 26; ++p) crosses_case = crosses_case || (letter_table[p] >= 'a');
  EXPECT_TRUE(crosses_case);
  EXPECT_EQ(std::set<char>(digit_table, digit_table + 10).size(), 10u);
  for (int p = 0; p < 10; ++p) EXPECT_TRUE(digit_table[p] >= '0' && digit_table[p] <= '9');
}

TEST_F(DecodeTest, TableIndexFindsTheFirstPosition) {
  EXPECT_EQ(table_index("abca", 'a'), 0);
  EXPECT_EQ(table_index("abca", 'c'), 2);
  EXPECT_EQ(table_index("abca", 'z'), -1);
  EXPECT_EQ(table_index("abca", 0), -1);  // the terminating zero is not a position
  EXPECT_EQ(table_index(letter_table, ' '), 26);
  EXPECT_EQ(table_index("\xC9", 0xC9), 0);  // bytes compare unsigned
}

// Every byte deciphered: the key's letters and digits, written down in plain order, to the
// alphabet and the digits; 128 to a blank; every other byte to itself.
TEST_F(DecodeTest, DecipheringEveryByte) {
  const std::string stored = "nrZHsuNmlRbzFvLEWGiMDOAcXaIjCgJxdKwUVPpoqktBYeSyfQhT6241739508";
  const std::string plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (std::size_t i = 0; i < stored.size(); ++i)
    EXPECT_EQ(decipher_byte(static_cast<unsigned char>(stored[i])), plain[i]) << stored[i];
  for (int b = 0; b < 256; ++b) {
    const bool letter_or_digit = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
    if (letter_or_digit) continue;
    EXPECT_EQ(decipher_byte(b), b == 128 ? ' ' : b) << b;
  }
}

TEST_F(DecodeTest, EveryLetterAndDigitRoundTripsThroughTheCipher) {
  for (int c = 0; c < 256; ++c) EXPECT_EQ(decipher_byte(encipher_byte(c)), c == 128 ? ' ' : c) << c;
  EXPECT_NE(encipher_byte('A'), 'A');
  EXPECT_EQ(encipher_byte('@'), '@');
  EXPECT_EQ(encipher_byte(0xE9), 0xE9);  // bytes 128-255 are never letters
}

struct DecodeCase {
  const char* name;
  std::string stored;
  std::vector<std::string> lines;
};

TEST_F(DecodeTest, DecodesStoredLines) {
  const std::string run_35(35, ' ');
  const std::vector<DecodeCase> cases = {
      {"run of 'A' is empty",
       ":\x07"
       "A;\r\n",
       {":;\n"}},
      {"run of 'B' is one blank",
       "\x07"
       "B:\r\n",
       {" :\n"}},
      {"run of 'd' is 35 blanks",
       "\x07"
       "d:\r\n",
       {run_35 + ":\n"}},
      {"count below 65 is empty",
       "\x07"
       "\x20:\r\n\x07\x01:\r\n",
       {":\n", ":\n"}},
      {"count byte is not decoded",
       "\x07"
       "\x40@\r\n",
       {"@\n"}},
      {"128 and 32 are blanks", "\x80 \x80\r\n", {"   \n"}},
      {"markup is stored plainly", "@@ [x]^~.,;!?\r\n", {"@@ [f]^~.,;!?\n"}},  // the stored x is the plain f
      {"bytes 129-255 as they are", "\x81\xC9\xFF\xE9\r\n\xFF\r\n", {"\x81\xC9\xFF\xE9\n", "\xFF\n"}},
      {"carriage returns anywhere are dropped", ":\r:\r\r\n\r:\r\n", {"::\n", ":\n"}},
      {"Ctrl-Z ends the file", ":\r\n\x1A:\r\n:\r\n", {":\n"}},
      {"a last line without line feed gives none", ":\r\n::", {":\n"}},
      {"a run code at the end of the file", ":\r\n\x07", {":\n"}},
      {"a zero byte ends the line's text", std::string("::\0::\r\n;\r\n", 10), {"::", ";\n"}},
  };
  kt::each_case(cases, [&](const DecodeCase& c) { EXPECT_EQ(data_lines(c.stored), c.lines) << c.name; });
}

// Known answers of the program's key, enciphered once and written down: every letter of both
// cases and every digit. A data file made with the key decodes to these, and a writer
// enciphering the plain text gives these bytes.
struct CipherCase {
  const char* label;
  const char* stored;
  const char* plain;
};
constexpr CipherCase cipher_cases[] = {
    {"capitals", "Mms WDlZb rGLAv uLc RDFEi LOsG n znaX HLN.", "THE QUICK BROWN FOX JUMPS OVER A LAZY DOG."},
    {"small letters", "kICV ph jqQ fweK xwyJ gqTJo PwtSqB USdY;", "pack my box with five dozen liquor jugs;"},
    {"digits and markup", "6241739508 @A[43] ~AvH[2,4,1]", "0123456789 @W[25] ~WND[1,2,3]"},
};

TEST_F(DecodeTest, TheKeyDecodesAndEncodesItsKnownAnswers) {
  kt::each_case(cipher_cases, [&](const CipherCase& c) {
    EXPECT_EQ(data_lines(std::string(c.stored) + "\r\n"), (std::vector<std::string>{std::string(c.plain) + "\n"}));
    std::string stored;
    for (const char* p = c.plain; *p != '\0'; ++p)
      stored += static_cast<char>(encipher_byte(static_cast<unsigned char>(*p)));
    EXPECT_EQ(stored, c.stored);
  });
}

TEST_F(DecodeTest, LettersAndDigitsComeBackThroughTheCipher) {
  EXPECT_EQ(data_lines(encipher("Kestrel 1984, zany QUIZ\n")), (std::vector<std::string>{"Kestrel 1984, zany QUIZ\n"}));
}

TEST_F(DecodeTest, LinesAreCutAt79Characters) {
  const std::string s78(78, '.'), s79(79, '.'), s100(100, '.');
  EXPECT_EQ(data_lines(s78 + "\r\n"), (std::vector<std::string>{s78 + "\n"}));
  EXPECT_EQ(data_lines(s79 + "\r\n"), (std::vector<std::string>{s79, "\n"}));
  EXPECT_EQ(data_lines(s100 + "\r\n"), (std::vector<std::string>{s79, std::string(21, '.') + "\n"}));
}

// A run that would pass the 79th character is cut there and the line ends full; what follows
// the run starts the next line. Nothing lands past the 80-byte buffer.
TEST_F(DecodeTest, BlankRunStopsAtTheLimit) {
  const std::string stored = std::string(70, '.') +
      "\x07"
      "\xC8"
      ":\r\n";  // 135 blanks
  EXPECT_EQ(data_lines(stored), (std::vector<std::string>{std::string(70, '.') + std::string(9, ' '), ":\n"}));

  std::array<char, 96> guarded{};
  guarded.fill('#');
  open_stored(stored);
  ASSERT_EQ(decode_line(guarded.data(), line_buffer_bytes, file), guarded.data());
  EXPECT_EQ(std::strlen(guarded.data()), 79u);
  for (std::size_t i = line_buffer_bytes; i < guarded.size(); ++i) ASSERT_EQ(guarded[i], '#') << i;
}

TEST_F(DecodeTest, DecodeLineAtTheEndStillFillsTheBuffer) {
  char buffer[line_buffer_bytes];
  std::memset(buffer, '#', sizeof buffer);
  open_stored(encipher("ab\ncd"));
  ASSERT_EQ(decode_line(buffer, sizeof buffer, file), buffer);
  EXPECT_STREQ(buffer, "ab\n");
  EXPECT_EQ(decode_line(buffer, sizeof buffer, file), nullptr);
  EXPECT_STREQ(buffer, "cd");
  EXPECT_EQ(decode_line(buffer, sizeof buffer, file), nullptr);
  EXPECT_STREQ(buffer, "");
}

TEST_F(DecodeTest, HeaderLinesLoseTheirLastCharacter) {
  const std::string s79(79, '.');
  pc::DosFile& f = open_stored(encipher("# Title\n" + s79 + "\n" + "tail"));
  EXPECT_EQ(header(f), "# Title");
  EXPECT_EQ(header(f), std::string(78, '.'));  // the 79th character goes
  EXPECT_EQ(header(f), "");                    // the rest of that line: its line feed
  EXPECT_EQ(header(f), "tail");                // ended by the end of the file: kept whole
  EXPECT_EQ(header(f), "");
}

TEST_F(DecodeTest, EmptyFileGivesEmptyHeaderLines) {
  pc::DosFile& f = open_stored("");
  EXPECT_EQ(header(f), "");
  EXPECT_EQ(header(f), "");
  EXPECT_EQ(read_data_line(f), nullptr);
}

// The stream reports a read error from the fourth stored byte on: the second line.
TEST_F(DecodeTest, ReadErrorAfterALineEndsWithStatus16) {
  power_on(2026, 1, 5, {.read_errors = {{"/TEST.DAY", 3}}});
  open_stored(":\r\n::\r\n");
  char* first = read_data_line(file);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, ":\n");
  EXPECT_EQ(exit_status([&] { read_data_line(file); }), 16);
  EXPECT_EQ(err(), "Error reading data file.");
}

TEST_F(DecodeTest, ReadErrorEndsHeaderReadingToo) {
  power_on(2026, 1, 5, {.read_errors = {{"/TEST.DAY", 0}}});
  open_stored(":\r\n");
  EXPECT_EQ(exit_status([&] { read_header_line(file); }), 16);
  EXPECT_EQ(err(), "Error reading data file.");
}

TEST_F(DecodeTest, ReadErrorOnALineTheEndEndedIsTheEnd) {
  power_on(2026, 1, 5, {.read_errors = {{"/TEST.DAY", 0}}});
  open_stored("::");
  EXPECT_EQ(exit_status([&] { EXPECT_EQ(read_data_line(file), nullptr); }), -1);
  EXPECT_EQ(err(), "");
}

TEST_F(DecodeTest, NoMemoryForTheCopyGivesNoLine) {
  power_on(2026, 1, 5, pc::MachineConfig{false, 3});
  open_stored("::::\r\n:\r\n");
  EXPECT_EQ(read_data_line(file), nullptr);
  char* next = read_data_line(file);  // the line was read: the next call goes on after it
  ASSERT_NE(next, nullptr);
  EXPECT_STREQ(next, ":\n");
}

}  // namespace
