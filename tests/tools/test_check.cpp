// kestravo-pack check: one bad source per fault and the message it must give; the bundled
// sources checking clean; the same findings for CR LF and LF.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screen/image.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/table.h"
#include "tests/tools/check_fixture.h"
#include "tools/pack/check.h"

namespace {

using kt::CheckTest;
using kt::findings_of;
using kt::head;

// One row a fault: the source (after the two header lines, so the first entry line is line 3)
// and the one finding it must give.
TEST_F(CheckTest, EachFaultGivesItsMessage) {
  struct Case {
    const char* label;
    std::string body;
    std::string expected;
    std::string also = "";  // a second finding the same fault gives, where it gives one
  };
  const std::string wide(78, 'w');
  const Case cases[] = {
      {"character not in code page 437", " a\u2713\n@@\n",
       "3:3: error: character \"\u2713\" (U+2713) is not in code page 437; the nearest it has is \"\u221a\""},
      {"line too long to read back", " " + std::string(78, 'x') + "\n@@\n",
       "3:79: error: line of 79 characters; at most 78 fit before the line feed",
       "3:1: warning: this line is wider than its window (78 columns, the leading blank included): it wraps onto "
       "the next row"},
      {"carriage return inside a line", " a\rb\n@@\n", "3:3: error: carriage return: it is dropped on reading"},
      {"last entry without @@", " one\n@@\n two\n@W[1]\n",
       "6:1: error: the last entry has no closing \"@@\" line: the day it comes, the program ends with \"Error "
       "reading data file\"; end it with a line \"@@\""},
      {"@@ without its line feed", " one\n@@", "4:1: error: \"@@\" without a line feed does not end the entry"},
      {"@@ with a blank behind it", " one\n@@ \n@@\n",
       "4:3: warning: only a line that is exactly \"@@\" ends an entry; this one goes on"},
      {"text after the last entry", " one\n@@\nleft over\n",
       "5:1: warning: text after the last \"@@\" line is never shown"},
      {"unknown directive", "@X[1]\n@@\n",
       "3:2: warning: unknown directive \"@X\": the program shows nothing for this line"},
      {"wait that is not a number", "@W[abc]\n@@\n",
       "3:4: warning: @W's argument 1 is not a number; it counts as 0; write it as @W[seconds]"},
      {"marquee without its text", "@M[3]\n@@\n",
       "3:6: warning: @M has no argument 2; it counts as empty; write it as @M[row][text]"},
      {"sweep whose second number is none", "@S[5][x]\n@@\n",
       "3:7: warning: @S's argument 2 is not a number; it counts as 0; write it as @S[kind][n]"},
      {"sweep without its second number", "@S[5]\n@@\n",
       "3:6: warning: @S has no argument 2; it counts as 0; write it as @S[kind][n]"},
      {"directive argument without ]", "@T[hello\n@@\n",
       "3:3: warning: @T's argument 1 has no ']': it runs to the end of the line, line feed included; end it with "
       "']'"},
      {"^g with a blank before its comma", " ^g[3 ,10]x\n@@\n",
       "3:6: error: ^g wants 2 numbers (\"%d,%d\" with no blank before a comma); 1 can be read"},
      {"^w without ]", " ^w[1,1,5\n@@\n",
       "3:4: error: ^w has no closing ']' on its line: it does nothing, and drops the '[' and what follows it"},
      {"^g without its [", " ^gX3,10]\n@@\n",
       "3:4: warning: ^g takes the character after it, \"X\", for its '[': write '[' there"},
      {"^ at the end of the line", " text^\n@@\n",
       "3:6: error: '^' at the end of the line takes the line feed as its code: \"^\u25d9\" shows and the next line "
       "runs on"},
      {"no such ^ code", " ^qx\n@@\n",
       "3:2: warning: \"^q\" is no code: both characters show as they are (\"^^\" writes one '^'; the codes are B "
       "F I R U N b f i r u n C c g w)"},
      {"Window-ID 26", " ~PUP[26,1,1,5,5]\n@@\n",
       "3:7: error: Window-ID 26 of ~PUP is outside 0-25: the program shows its TELM ERROR and waits for a key"},
      {"Window-ID -1", " ~WND[-1,1,1,5,5]\n@@\n",
       "3:7: error: Window-ID -1 of ~WND is outside 0-25: the program shows its TELM ERROR and waits for a key"},
      {"~FAT with too few numbers", " ~FAT[1,2,3]\n@@\n",
       "3:12: error: ~FAT wants 5 numbers (\"%d,%d\" with no blank before a comma); 3 can be read"},
      {"~ACT of an ID never opened", " ~WND[2,6,5,9,20]~ACT[3]\n@@\n",
       "3:18: warning: ~ACT[3]: no earlier ~WND or ~PUP of this entry opened Window-ID 3, so it does nothing"},
      {"~CLS before the ~PUP that opens it", " ~CLS[4]~PUP[4,6,5,9,20]\n@@\n",
       "3:2: warning: ~CLS[4]: no earlier ~WND or ~PUP of this entry opened Window-ID 4, so it does nothing"},
      {"border style 5", " ~BRD[5]\n@@\n", "3:7: error: border style 5 is not 0-4: ~BRD draws nothing"},
      {"unknown command", " ~XYZ[1]\n@@\n",
       "3:2: warning: unknown command \"~XYZ\": the program shows the name bright and flashing, and what follows as "
       "text"},
      {"comment never closed", " ~COM a note\n@@\n",
       "3:2: error: ~COM has no closing '~' on its line: the comment shows as text"},
      {"title without ]", " ~TIT[abc\n@@\n",
       "3:6: error: ~TIT has no closing ']' on its line: it does nothing, and drops the '[' and what follows it"},
      {"image missing", " ~RIF[NONE.SCR]\n@@\n",
       "3:7: warning: image \"NONE.SCR\" not found (looked for IMAGES/NONE.SCR): the program shows its image error, "
       "waits for a key and goes on; put the image beside the data file"},
      {"image a byte short", " ~RIF[SHORT.SCR]\n@@\n",
       "3:7: warning: image \"SHORT.SCR\" has 3999 bytes; a screen image has 4000, so the program shows its image "
       "error, waits for a key and goes on"},
      {"image a byte long", " ~RIF[LONG.SCR]\n@@\n",
       "3:7: warning: image \"LONG.SCR\" has 4001 bytes; only its first 4000 are shown"},
      {"line wider than the pop-up", " " + std::string(77, 'x') + "\n@@\n",
       "3:1: warning: this line is wider than its window (78 columns, the leading blank included): it wraps onto "
       "the next row"},
      {"line wider than its ~WND", " ~WND[1,8,10,12,30]123456789012345678901234\n@@\n",
       "3:1: warning: this line is wider than its window (21 columns, the leading blank included): it wraps onto "
       "the next row"},
  };
  const std::string dir = images.path().string();
  kt::each_case(cases, [&](const Case& c) {
    std::string expected = c.expected;
    if (const std::size_t at = expected.find("IMAGES"); at != std::string::npos) expected.replace(at, 6, dir);
    std::vector<std::string> wanted{expected};
    if (!c.also.empty()) wanted.push_back(c.also);  // what the screen shows comes after what is written
    EXPECT_EQ(findings_of(head + c.body, dir), wanted);
  });
}

// With no --image-dir an image is looked for as the program looks for it: beside the source
// (the current directory), then in the user's own data directory; --image-dir names the one
// folder to look in.
TEST_F(CheckTest, ImagesAreFoundInTheUsersDataDirectoryUnlessAFolderIsGiven) {
  kt::ScratchDir data{"kestravo-check-data"};
  std::filesystem::create_directories(data.path() / "kestravo");
  data.write("kestravo/ONLYDATA.SCR", std::string(4000, '\x07'));
  // The environment as the test found it comes back whatever the checks say.
  struct Variable {
    const char* name;
    const char* value;
    std::string kept;
  };
  Variable saved[] = {{"XDG_DATA_HOME", std::getenv("XDG_DATA_HOME"), ""},
                      {"XDG_DATA_DIRS", std::getenv("XDG_DATA_DIRS"), ""},
                      {"KESTRAVO_HOME", std::getenv("KESTRAVO_HOME"), ""}};
  for (Variable& v : saved)
    if (v.value != nullptr) v.kept = v.value;
  ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  ::setenv("XDG_DATA_DIRS", "/kestravo-nowhere", 1);
  ::unsetenv("KESTRAVO_HOME");
  const std::string body = " ~RIF[onlydata.scr]\n@@\n";
  const std::vector<std::string> looked_up = findings_of(head + body);
  const std::vector<std::string> given = findings_of(head + body, images.path().string());
  // A file checked from elsewhere has its images looked for beside it first; one found
  // nowhere is said with every place looked in, in order.
  kt::ScratchDir sources{"kestravo-check-sources"};
  sources.write("BESIDE.SCR", std::string(4000, '\x07'));
  sources.write("words.txt", head + " ~RIF[beside.scr]~GUK\n ~RIF[NONE.SCR]~GUK\n@@\n");
  std::ostringstream report, errors;
  const int status =
      pack::check_command((sources.path() / "words.txt").string(), pack::CheckOptions{}, false, report, errors);
  ::image_dir.clear();
  for (const Variable& v : saved)
    if (v.value != nullptr) ::setenv(v.name, v.kept.c_str(), 1);
    else ::unsetenv(v.name);
  EXPECT_EQ(looked_up, std::vector<std::string>{});
  EXPECT_EQ(status, 0);  // the program goes on after its image error: a warning
  const std::string file = (sources.path() / "words.txt").string();
  const std::string places = file + ":4:7: warning: image \"NONE.SCR\" not found (looked for " +
      (sources.path() / "NONE.SCR").string() + ", " + (data.path() / "kestravo/NONE.SCR").string() +
      ", /kestravo-nowhere/kestravo/NONE.SCR, ";
  EXPECT_EQ(report.str().rfind(places, 0), 0u) << report.str();
  EXPECT_NE(report.str().find(file + ": 0 errors, 1 warning\n"), std::string::npos) << report.str();
  ASSERT_EQ(given.size(), 1u);
  EXPECT_NE(given[0].find("warning: image \"onlydata.scr\" not found"), std::string::npos) << given[0];
}

// Fitting exactly is not wrapping: a line that fills its row to the last column, a mark put in
// a window's last cell, and a full image, checked against the same engine, say nothing.
TEST_F(CheckTest, WhatFitsSaysNothing) {
  const std::string body = " " + std::string(76, 'x') + "\n" +
      " ~WND[4,11,30,14,50]~GEW*~GHM~CLS[4]\n"
      "@P[]\n"  // what is written is shown before the image covers it
      " ~PUP[9,1,1,25,80]~RIF[FULL.SCR]~GUK~CLS[9]~COM done~\n"
      "@P[]\n@C\n@@\n";
  EXPECT_EQ(findings_of(head + body, images.path().string()), std::vector<std::string>{});
}

// Seventeen text lines and the closing prompt fill the pop-up's 19 rows; one more line, and
// the prompt goes back to the first row over the entry's text. A clear in between pages it.
TEST_F(CheckTest, AnEntryTallerThanItsPopUpIsFoundWhereItGoesBackToTheTop) {
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += " line " + std::to_string(i) + "\n";
  EXPECT_EQ(findings_of("@ T\n@H\n" + seventeen + "@@\n"), std::vector<std::string>{});
  EXPECT_EQ(findings_of("@ T\n@H\n" + seventeen + " one more\n@@\n"),
            std::vector<std::string>{"21:1: warning: the closing prompt goes back to the window's first row, over "
                                     "earlier text: the entry is taller than its window (19 rows)"});
  EXPECT_EQ(findings_of("@ T\n@H\n" + seventeen + " 18\n 19\n 20\n@@\n"),
            std::vector<std::string>{"22:1: warning: from this line, the text goes back to the window's first row, "
                                     "over earlier text: the entry is taller than its window (19 rows)"});
  EXPECT_EQ(findings_of("@ T\n@H\n" + seventeen + "@P\n@C\n" + seventeen + "@@\n"), std::vector<std::string>{});
}

// encode's reading judges the markup of a line wherever it falls, so a '^' at the end of a line
// is found whatever the line's length: in a short line, in a long one's last two bytes, after
// a block of sixteen, and in a line of other bytes than printable ASCII.
TEST(SourceErrorsTest, MarkupIsFoundAtTheEndOfALineOfAnyLength) {
  struct Case {
    const char* label;
    std::string line;
    int column;
  };
  const Case cases[] = {
      {"one byte", "^", 1},
      {"short", "xxxxxxxxxxxxxxxx^", 17},
      {"eighteen", "xxxxxxxxxxxxxxxxx^", 18},
      {"nineteen", "xxxxxxxxxxxxxxxxxx^", 19},
      {"long", std::string(40, 'x') + "^", 41},
      {"after a letter", std::string(20, 'x') + "\u00e9^", 22},
  };
  kt::each_case(cases, [](const Case& c) {
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    const std::string source = head + c.line + "\n@@\n";
    ASSERT_EQ(std::fwrite(source.data(), 1, source.size(), in), source.size());
    std::rewind(in);
    const std::vector<pack::Finding> errors = pack::source_errors(in, false);
    std::fclose(in);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[0].column, c.column);
    EXPECT_EQ(errors[0].message.substr(0, 37), "'^' at the end of the line takes the ");
  });
}

TEST_F(CheckTest, CrLfAndLfSourcesGiveTheSameFindings) {
  const std::string lf = head + " ~XYZ caf\u00e9 a\u2713\n@Q\n@@\n";
  std::string crlf;
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(findings_of(crlf), findings_of(lf));
  EXPECT_EQ(findings_of(lf).size(), 3u);
}

// Every bundled source and every example of the authors' guide checks clean, its images
// found where the build puts them.
TEST_F(CheckTest, BundledSourcesCheckClean) {
  int sources = 0;
  std::vector<std::filesystem::directory_entry> files;
  for (const char* folder : {KESTRAVO_SOURCE_DIR "/data", KESTRAVO_SOURCE_DIR "/docs/examples"})
    for (const auto& file : std::filesystem::directory_iterator(folder)) files.push_back(file);
  for (const auto& file : files) {
    // The sources are the upper-case names (SAMPLE-A.txt); the guide's examples are all sources.
    const std::string stem = file.path().stem().string();
    const bool upper = stem.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    const bool example = file.path().parent_path().filename() == "examples";
    if (file.path().extension() != ".txt" || (!upper && !example)) continue;
    ++sources;
    SCOPED_TRACE(file.path().string());
    // The guide's picture of the codes shows ^U as a colour screen shows it: blue on black.
    std::vector<std::string> expected;
    if (file.path().filename() == "codes.txt")
      expected = {
          "3:43: warning: text in blue on black (attribute 01h) is too close to its background to read; "
          "choose colours further apart"};
    EXPECT_EQ(findings_of(kt::ScratchDir::read_path(file.path().string()), KESTRAVO_BINARY_DIR), expected);
  }
  EXPECT_GT(sources, 0);
}

TEST_F(CheckTest, ReportInTheCompilersFormatWithItsSummaryAndStatus) {
  std::vector<pack::Finding> findings = {{3, 7, pack::Severity::error, "bad"}, {5, 1, pack::Severity::warning, "odd"}};
  std::ostringstream out;
  EXPECT_EQ(pack::report_findings("W.txt", findings, false, out), 1);
  EXPECT_EQ(out.str(), "W.txt:3:7: error: bad\nW.txt:5:1: warning: odd\nW.txt: 1 error, 1 warning\n");
  findings.erase(findings.begin());
  std::ostringstream warned, strict;
  EXPECT_EQ(pack::report_findings("W.txt", findings, false, warned), 0);
  EXPECT_EQ(warned.str(), "W.txt:5:1: warning: odd\nW.txt: 0 errors, 1 warning\n");
  EXPECT_EQ(pack::report_findings("W.txt", findings, true, strict), 1);
  // With --werror a warning is an error in the summary too: no "error" line under "0 errors".
  EXPECT_EQ(strict.str(), "W.txt:5:1: error: odd [--werror]\nW.txt: 1 error, 0 warnings\n");
}

}  // namespace
