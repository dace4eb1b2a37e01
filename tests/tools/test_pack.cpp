#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/datafile.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/table.h"
#include "tools/pack/pack.h"

namespace {

// Sources encoded by kestravo-pack's encoder and read back by the program's own line reader.
class PackTest : public AppTest {
 protected:
  std::string encoded(const std::string& source, bool raw = false) {
    std::string stored;
    std::vector<pack::Problem> problems;
    EXPECT_TRUE(pack::encode_source(source, raw, stored, problems)) << (problems.empty() ? "" : problems[0].reason);
    return stored;
  }
  // The lines read_data_line gives for a data file holding the stored bytes.
  std::vector<std::string> program_lines(const std::string& stored) {
    write_file("PACKED.DAY", stored);
    pc::DosFile file;
    EXPECT_TRUE(file.open(path_of("PACKED.DAY"), pc::DosMode::read_text));
    std::vector<std::string> lines;
    while (char* line = read_data_line(file)) {
      lines.emplace_back(line);
      dos_free(line);
    }
    return lines;
  }
  std::string decoded(const std::string& stored, bool raw = false) {
    write_file("PACKED.DAY", stored);
    std::string source, error;
    EXPECT_TRUE(pack::decode_data_file(path_of("PACKED.DAY"), raw, source, error)) << error;
    return source;
  }
  // The source written to a file and streamed through encode_stream into stored; the number
  // of writes, or -1 when the stream failed.
  int streamed(const std::string& source, std::string& stored) {
    write_file("STREAMED.TXT", source);
    std::FILE* in = std::fopen(path_of("STREAMED.TXT").c_str(), "rb");
    EXPECT_NE(in, nullptr);
    if (in == nullptr) return -1;
    std::vector<pack::Problem> problems;
    std::string error;
    int writes = 0;
    const bool ok = pack::encode_stream(
        in, false,
        [&](std::string_view bytes) {
          stored.append(bytes);
          return ++writes > 0;
        },
        problems, error);
    std::fclose(in);
    EXPECT_TRUE(ok) << error << (problems.empty() ? "" : problems[0].reason);
    return ok ? writes : -1;
  }
  static std::vector<std::string> refusals(const std::string& source, bool raw = false) {
    std::string stored = "untouched";
    std::vector<pack::Problem> problems;
    EXPECT_FALSE(pack::encode_source(source, raw, stored, problems));
    EXPECT_EQ(stored, "");
    std::vector<std::string> seen;
    for (const pack::Problem& p : problems) seen.push_back(std::to_string(p.line) + ": " + p.reason);
    return seen;
  }
};

// A source in the tool's UTF-8 spelling, and the code page 437 lines the program must read.
TEST_F(PackTest, ProgramReadsBackWhatWasEncoded) {
  const std::string blanks_78 = std::string(78, ' ');
  const std::string source = std::string("# Title: Zebra 2026\n") + "x y  z   w" + std::string(40, ' ') + "v\n" +
      blanks_78 + "\n" + std::string(78, 'Q') + "\n" +
      "@W[1] ~IND[3]^B [09] caf\u00e9 \u2554\u2550\u2557 \u263a\u00a0\tend\f\b\n" + "\n@@\n";
  const std::vector<std::string> expected = {
      "# Title: Zebra 2026\n",
      "x y  z   w" + std::string(40, ' ') + "v\n",
      blanks_78 + "\n",
      std::string(78, 'Q') + "\n",
      "@W[1] ~IND[3]^B [09] caf\x82 \xC9\xCD\xBB \x01\xFF\tend\f\b\n",
      "\n",
      "@@\n",
  };
  const std::string stored = encoded(source);
  EXPECT_EQ(program_lines(stored), expected);
  EXPECT_EQ(decoded(stored), source);
  EXPECT_EQ(stored.find("Zebra"), std::string::npos);  // enciphered
  EXPECT_EQ(stored.find("2026"), std::string::npos);
}

TEST_F(PackTest, BlankRunsOfThreeOrMoreArePacked) {
  const std::string x(1, static_cast<char>(encipher_byte('x')));
  EXPECT_EQ(encoded("x x  x   x\n"),
            x + " " + x + "  " + x +
                "\x07"
                "D" +
                x + "\r\n");
  EXPECT_EQ(encoded(std::string(78, ' ') + "\n"), "\x07\x8F\r\n");  // 65 + 78
  EXPECT_EQ(encoded("  \n"), "  \r\n");
}

// The encoder looks at a line sixteen bytes at a time, the end of a long line again and a short
// one in a copy: a blank run or a byte to convert is found wherever it falls. (X stands for
// the stored 'x', # for the run code; byte 0x82 is the code page's \u00e9.)
TEST_F(PackTest, BlankRunsAndOtherBytesAreFoundAnywhereInALine) {
  struct Case {
    const char* label;
    std::string text, stored;
  };
  const std::string x16(16, 'x'), X16(16, 'X');
  const Case cases[] = {
      {"run first in a long line", "   " + x16 + "x", "#D" + X16 + "X"},
      {"run across the first block", "xxxxxxxxxxxxxx   xxx", "XXXXXXXXXXXXXX#DXXX"},
      {"run after the first block", x16 + "   x", X16 + "#DX"},
      {"run last in a long line", x16 + "x   ", X16 + "X#D"},
      {"run last in a line of 18", "xxxxxxxxxxxxxxx   ", "XXXXXXXXXXXXXXX#D"},
      {"run last in a line of 17", "xxxxxxxxxxxxxx   ", "XXXXXXXXXXXXXX#D"},
      {"run of four across two blocks", x16 + x16 + "xx    x", X16 + X16 + "XX#EX"},
      {"two blanks at a block's end", "xxxxxxxxxxxxxx  " + x16, "XXXXXXXXXXXXXX  " + X16},
      {"letter last in a long line", x16 + "xx\u00e9", X16 + "XX\x82"},
      {"letter last but one in a long line", x16 + "x\u00e9x", X16 + "X\x82X"},
      {"letter in the second block", x16 + "\u00e9" + x16, X16 + "\x82" + X16},
      {"letter last in a short line", "xxxxxxxxxxxxxx\u00e9", "XXXXXXXXXXXXXX\x82"},
  };
  const char stored_x = static_cast<char>(encipher_byte('x'));
  kt::each_case(cases, [&](const Case& c) {
    std::string want = c.stored + "\r\n";
    std::replace(want.begin(), want.end(), 'X', stored_x);
    std::replace(want.begin(), want.end(), '#', static_cast<char>(run_code));
    EXPECT_EQ(encoded(c.text + "\n"), want);
  });
}

TEST_F(PackTest, EmptyAndUnterminatedSourcesKeepTheirShape) {
  EXPECT_EQ(encoded(""), "");
  EXPECT_EQ(decoded(""), "");
  const std::string stored = encoded("a\nlast");
  EXPECT_EQ(stored.substr(stored.size() - 4), encipher("last"));  // no line end added
  EXPECT_EQ(decoded(stored), "a\nlast");
}

// Every byte that a raw source may hold, in every position of a line, comes back as it was.
TEST_F(PackTest, RawSourcesRoundTripEveryStorableByte) {
  std::string source;
  int in_line = 0;
  for (int b = 1; b < 256; ++b) {
    if (b == '\n' || b == run_code || b == spare_blank || b == 13 || b == 26) continue;
    source += static_cast<char>(b);
    if (++in_line == 60) {
      source += '\n';
      in_line = 0;
    }
  }
  source += '\n';
  const std::string stored = encoded(source, true);
  EXPECT_EQ(decoded(stored, true), source);
  std::string read_back;
  for (const std::string& line : program_lines(stored)) read_back += line;
  EXPECT_EQ(read_back, source);
}

TEST_F(PackTest, RefusesWhatTheProgramCouldNotReadBack) {
  EXPECT_EQ(refusals("ok\n" + std::string(79, 'a') + "\nok\n"),
            (std::vector<std::string>{"2: line of 79 characters; at most 78 fit before the line feed"}));
  EXPECT_EQ(refusals(std::string(78, 'a') + "\n" + std::string(78, ' ') + " \n"),
            (std::vector<std::string>{"2: line of 79 characters; at most 78 fit before the line feed"}));
  EXPECT_EQ(refusals(std::string("a\0b\n", 4)), (std::vector<std::string>{"1: NUL byte: it ends the line's text"}));
  // A byte with a glyph is named by the character written for it, and its code point.
  EXPECT_EQ(refusals("\x07\n"),
            (std::vector<std::string>{"1: \"\u2022\" (U+2022) is stored as byte 7, which the program reads as a "
                                      "blank-run code; it cannot be shown"}));
  EXPECT_EQ(refusals("\u2022\n"),
            (std::vector<std::string>{"1: \"\u2022\" (U+2022) is stored as byte 7, which the program reads as a "
                                      "blank-run code; it cannot be shown"}));
  EXPECT_EQ(
      refusals("\u00c7\n"),
      (std::vector<std::string>{
          "1: \"\u00c7\" (U+00C7) is stored as byte 128, which the program reads as a blank; it cannot be shown"}));
  EXPECT_EQ(
      refusals("\x80\n", true),
      (std::vector<std::string>{
          "1: \"\u00c7\" (U+00C7) is stored as byte 128, which the program reads as a blank; it cannot be shown"}));
  // A carriage return is refused inside a line and at the end of a last line without a line
  // feed; before a line feed it is a CR LF line end (see CrLfSourcesMakeTheSameDataFile).
  EXPECT_EQ(refusals("li\rne\n"), (std::vector<std::string>{"1: carriage return: it is dropped on reading"}));
  EXPECT_EQ(refusals("a\r\nend\r"), (std::vector<std::string>{"2: carriage return: it is dropped on reading"}));
  EXPECT_EQ(refusals("a\n\x1A\n"), (std::vector<std::string>{"2: Ctrl-Z: it ends the file on reading"}));
  EXPECT_EQ(refusals("\u4e2d\n"),
            (std::vector<std::string>{
                "1: character \"\u4e2d\" (U+4E2D) is not in code page 437, which has nothing like it"}));
  EXPECT_EQ(refusals("\xC3\n"), (std::vector<std::string>{"1: malformed UTF-8"}));
  EXPECT_EQ(refusals("\xC0\xAF\n"), (std::vector<std::string>{"1: malformed UTF-8", "1: malformed UTF-8"}));
}

// A source saved with CR LF line ends gives the very bytes of its LF twin, a last line
// without a line end included; a line of 78 characters still fits before its CR LF.
TEST_F(PackTest, CrLfSourcesMakeTheSameDataFile) {
  const std::string lf = "@ Title\n@H\n ^Bword^b caf\u00e9\n" + std::string(78, 'x') + "\n\n@@\nlast";
  std::string crlf;
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(encoded(crlf), encoded(lf));
  EXPECT_EQ(decoded(encoded(crlf)), lf);
}

// A character that code page 437 lacks is named by its glyph, its column (in characters, so
// a two-byte letter before it counts once) and the nearest glyph the code page has.
TEST_F(PackTest, RefusalsNameTheColumnAndTheNearestGlyph) {
  struct Case {
    const char* text;
    int column;
    const char* reason;
  };
  const Case cases[] = {
      {"ab\u2713\n", 3, "character \"\u2713\" (U+2713) is not in code page 437; the nearest it has is \"\u221a\""},
      {"caf\u00e9 \u201cq\n", 6, "character \"\u201c\" (U+201C) is not in code page 437; the nearest it has is \"\"\""},
      {"\u2014\n", 1, "character \"\u2014\" (U+2014) is not in code page 437; the nearest it has is \"--\""},
      {"na\u0151\n", 3, "character \"\u0151\" (U+0151) is not in code page 437; the nearest it has is \"o\""},
      {"x\x01y\x07\n", 4,
       "\"\u2022\" (U+2022) is stored as byte 7, which the program reads as a blank-run code; it cannot be shown"},
  };
  kt::each_case(cases, [&](const Case& c) {
    std::string stored;
    std::vector<pack::Problem> problems;
    ASSERT_FALSE(pack::encode_source(c.text, false, stored, problems));
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().column, c.column);
    EXPECT_EQ(problems.back().reason, c.reason);
  });
}

// Each byte has one spelling in a UTF-8 source, so that decoding gives back what was encoded:
// the bytes the screen shows as glyphs are written as glyphs, its controls as controls.
TEST_F(PackTest, OneSpellingPerByte) {
  EXPECT_EQ(refusals("\x01\n"),
            (std::vector<std::string>{
                "1: control character U+0001 stands for byte 1, which a source writes as its glyph \u263a"}));
  EXPECT_EQ(refusals("\u25d8\n"),
            (std::vector<std::string>{
                "1: glyph U+25D8 stands for byte 8, a control of the screen, which a source writes as U+0008"}));
  EXPECT_EQ(refusals("\u25d9\n"),
            (std::vector<std::string>{
                "1: glyph U+25D9 stands for byte 10, a control of the screen, which a source writes as U+000A"}));
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (b == '\n' || b == run_code || b == spare_blank || b == 13 || b == 26) continue;
    const std::string source = pack::source_spelling(byte) + "\n";
    std::string stored;
    std::vector<pack::Problem> problems;
    ASSERT_TRUE(pack::encode_source(source, false, stored, problems)) << b;
    EXPECT_EQ(decoded(stored), source) << b;
  }
}

// A file not made by the tool decodes as the program reads it: carriage returns dropped, the
// file ended at a Ctrl-Z, long lines and runs whole as far as the program keeps them.
TEST_F(PackTest, DecodeShowsWhatTheProgramReads) {
  const std::string stored = std::string(70, '.') +
      "\x07\xC8"
      ":\r\n" +
      std::string(100, '.') +
      "\r\nab\r\x1A"
      "cd";
  const std::string plain = std::string(70, '.') + std::string(9, ' ') + ":\n" + std::string(100, '.') + "\n" +
      static_cast<char>(decipher_byte('a')) + static_cast<char>(decipher_byte('b'));
  EXPECT_EQ(decoded(stored, true), plain);
  std::string source, error;
  EXPECT_FALSE(pack::decode_data_file(path_of("MISSING.DAY"), false, source, error));
  EXPECT_EQ(error, "cannot open");
}

// The encoder fed in pieces gives what it gives for the whole source, wherever the pieces
// break: inside a UTF-8 character, just before or after a line feed, in a refused line.
TEST_F(PackTest, EncodingInPiecesIsEncodingTheWhole) {
  const std::string source = "caf\u00e9 \u2554\u2550\u2557   x\n\nab\rcd\n" + std::string(90, 'y') + "\n\u263a last";
  std::string whole;
  std::vector<pack::Problem> whole_problems;
  EXPECT_FALSE(pack::encode_source(source, false, whole, whole_problems));  // the CR and the long line
  pack::Encoder all(false);
  all.feed(source, whole);
  all.finish(whole);
  for (std::size_t cut = 0; cut <= source.size(); ++cut) {
    pack::Encoder encoder(false);
    std::string stored;
    encoder.feed(std::string_view(source).substr(0, cut), stored);
    encoder.feed(std::string_view(source).substr(cut), stored);
    encoder.finish(stored);
    EXPECT_EQ(stored, whole) << cut;
    ASSERT_EQ(encoder.problems().size(), whole_problems.size()) << cut;
    for (std::size_t i = 0; i < whole_problems.size(); ++i) {
      EXPECT_EQ(encoder.problems()[i].line, whole_problems[i].line) << cut;
      EXPECT_EQ(encoder.problems()[i].reason, whole_problems[i].reason) << cut;
    }
  }
}

// Streaming both ways over a source larger than the blocks read and written at a time: the
// data file is what encode_source makes, the source comes back whole, a failing writer stops
// the stream with its reason.
TEST_F(PackTest, StreamsGiveTheWholeFileBlockByBlock) {
  std::string source;
  for (int i = 0; source.size() < 700'000; ++i) source += "line " + std::to_string(i) + ":   caf\u00e9 \u2550\n";
  std::string stored, error;
  int writes = streamed(source, stored);
  EXPECT_GT(writes, 2);  // block by block
  EXPECT_EQ(stored, encoded(source));
  write_file("BIG.DAY", stored);
  std::string back;
  writes = 0;
  EXPECT_TRUE(pack::decode_stream(
      path_of("BIG.DAY"), false,
      [&](std::string_view bytes) {
        back.append(bytes);
        return ++writes > 0;
      },
      error));
  EXPECT_GT(writes, 2);
  EXPECT_EQ(back, source);
  EXPECT_FALSE(pack::decode_stream(
      path_of("BIG.DAY"), false, [](std::string_view) { return false; }, error));
  EXPECT_EQ(error, "cannot write");
}

// The LF twin of a CR LF source: every line end's carriage return left out.
std::string without_crs(std::string_view crlf) {
  std::string lf;
  for (std::size_t i = 0; i < crlf.size(); ++i)
    if (crlf[i] != '\r' || i + 1 == crlf.size() || crlf[i + 1] != '\n') lf += crlf[i];
  return lf;
}

// The streaming encoder reads a CR LF line end as LF wherever its pieces break, the CR and
// its LF in different pieces included: CR LF and LF sources give the same data file and the
// same refusals, in the same columns.
TEST_F(PackTest, CrLfSourcesFedInPiecesMakeTheSameDataFile) {
  struct Case {
    const char* label;
    std::string crlf;
  };
  const Case cases[] = {
      {"plain lines", "@ Title\r\n@H\r\n ^Bword^b caf\u00e9   x\r\n\r\n@@\r\n"},
      {"a last line without a line end", "one\r\ntwo"},
      {"a 78-character line before its CR LF", std::string(78, 'x') + "\r\nend\r\n"},
      {"refused lines", "a\u2713b\r\n" + std::string(79, 'y') + "\r\nmid\rdle\r\nend\r"},
      {"empty lines only", "\r\n\r\n\r\n"},
  };
  kt::each_case(cases, [&](const Case& c) {
    const std::string lf = without_crs(c.crlf);
    std::string twin;
    std::vector<pack::Problem> twin_problems;
    const bool fits = pack::encode_source(lf, false, twin, twin_problems);
    pack::Encoder whole(false);
    std::string whole_stored;
    whole.feed(lf, whole_stored);
    whole.finish(whole_stored);
    for (std::size_t cut = 0; cut <= c.crlf.size(); ++cut) {
      pack::Encoder encoder(false);
      std::string stored;
      encoder.feed(std::string_view(c.crlf).substr(0, cut), stored);
      encoder.feed(std::string_view(c.crlf).substr(cut), stored);
      encoder.finish(stored);
      EXPECT_EQ(stored, whole_stored) << cut;
      if (fits) {
        EXPECT_EQ(stored, twin) << cut;
      }
      ASSERT_EQ(encoder.problems().size(), twin_problems.size()) << cut;
      for (std::size_t i = 0; i < twin_problems.size(); ++i) {
        EXPECT_EQ(encoder.problems()[i].line, twin_problems[i].line) << cut;
        EXPECT_EQ(encoder.problems()[i].column, twin_problems[i].column) << cut;
        EXPECT_EQ(encoder.problems()[i].reason, twin_problems[i].reason) << cut;
      }
    }
  });
}

// A CR LF source larger than the stream's blocks, a carriage return at the end of every
// 4 KiB so that one falls at the end of a block of any size in whole 4 KiB: encode_stream
// writes the very bytes of the LF twin's data file.
TEST_F(PackTest, CrLfSourcesStreamToTheSameDataFile) {
  constexpr std::size_t unit_bytes = 4096;
  std::string unit = "\n";  // the line feed of the CR that ended the unit before
  for (int i = 0; unit_bytes - unit.size() > 79; ++i) unit += "line " + std::to_string(i) + ":    caf\u00e9\r\n";
  unit += std::string(unit_bytes - unit.size() - 1, 'z') + "\r";
  ASSERT_EQ(unit.size(), unit_bytes);
  std::string crlf;
  while (crlf.size() < 800'000) crlf += unit;
  crlf += "\n";
  std::string stored;
  EXPECT_GT(streamed(crlf, stored), 2);  // block by block
  const std::string lf = without_crs(crlf);
  ASSERT_EQ(lf.find('\r'), std::string::npos);
  EXPECT_EQ(stored, encoded(lf));
  EXPECT_EQ(decoded(stored), lf);
}

}  // namespace
