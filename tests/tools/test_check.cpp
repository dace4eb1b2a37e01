// kestravo-pack check: one bad source per fault and the message it must give; the bundled
// sources checking clean; the same findings for CR LF and LF; the calendar of the bundled file.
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
#include "tools/pack/check.h"
#include "tools/pack/schedule.h"

namespace {

// Each finding as "LINE:COL: error|warning: message".
std::vector<std::string> findings_of(const std::string& source, const std::string& image_dir = "") {
  pack::CheckOptions options;
  options.image_dir = image_dir;
  std::vector<std::string> seen;
  for (const pack::Finding& f : pack::check_source(source, options))
    seen.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
                   (f.severity == pack::Severity::error ? "error: " : "warning: ") + f.message);
  return seen;
}

const std::string head = "@ Title\n@H second header line\n";

class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    images.write("FULL.SCR", std::string(4000, '\x07'));
    images.write("SHORT.SCR", std::string(3999, '\x07'));
    images.write("LONG.SCR", std::string(4001, '\x07'));
  }
  kt::ScratchDir images{"kestravo-check"};
};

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

// What the screen will show, found by presenting the entry: each source breaks the screen in
// one way, and the findings name the character responsible.
TEST_F(CheckTest, ScreenBreakingSourcesAreFoundWhereTheyBreakIt) {
  struct Case {
    const char* label;
    std::string body;
    std::vector<std::string> expected;
  };
  const std::string over_frame =
      "warning: this text is written over the frame of another window (screen row 5, column ";
  const std::string frame_hint =
      "): it is outside the window it was meant for; check the window's corners and which "
      "window is current";
  const std::string unseen =
      "warning: this text never becomes visible: it is written over before the screen is shown (no key or time is "
      "waited for in between); wait for a key (@P, ~GUK) before it is covered or cleared";
  const std::string over_title = "warning: this text is written over the title window (screen row ";
  const std::string title_hint =
      "): it is outside the window it was meant for; see which window is current here (a "
      "window closed out of order leaves the whole screen current)";
  const Case cases[] = {
      {"corners swapped: a one-row window on the pop-up's frame",
       " ~WND[2,20,10,5,30]hello\n@P\n ~CLS[2]\n@@\n",
       {"3:2: warning: ~WND's corners [20,10,5,30]: the bottom row is above the top row, so the window shrinks to "
        "one row and its text lands elsewhere; give the corners as top,left,bottom,right",
        "3:20: " + over_frame + "10" + frame_hint, "3:20: " + unseen, "4:1: " + over_frame + "15" + frame_hint,
        "4:1: " + unseen,  // the prompt wraps over its own start in a window of one row
        "4:1: warning: this line is wider than its window (21 columns, the leading blank included): it wraps onto "
        "the next row"}},
      {"a window off the screen",
       " ~PUP[3,1,1,26,80]~GUK~CLS[3]\n@@\n",
       {"3:2: warning: ~PUP's corners [1,1,26,80] does not fit the screen (rows 1-25, columns 1-80): the program cuts "
        "it to the screen and its text lands elsewhere; keep the corners on the screen"}},
      {"pop-ups closed out of order",
       " ~PUP[1,8,10,12,40]one~GUK~PUP[2,10,20,15,50]two~GUK~CLS[1]~CLS[2]three\n@@\n",
       {"3:53: warning: this closes a pop-up while a window opened after it is still open: putting back what it "
        "covered leaves pieces behind, and the text goes on in another window; close windows in the reverse order "
        "of opening (the last opened first)",
        "3:67: " + over_title + "1" + title_hint, "4:1: " + over_title + "3" + title_hint}},
      {"text written into a window that a later one covers",
       " ~WND[1,8,10,12,40]~WND[2,9,20,11,30]b~GUK~ACT[1]^g[2,12]xx~GUK~CLS[2]~CLS[1]\n@@\n",
       {"3:58: warning: this text is written over a window opened after the current one (screen row 9, column 21): "
        "it is outside the window it was meant for; check the window's corners and which window is current"}},
      {"text cleared before it is shown", " shown too briefly\n@C\n seen\n@@\n", {"3:2: " + unseen}},
      {"an indent past the window",
       " ~IND[100]a\n b\n@@\n",
       {"3:2: warning: ~IND[100] is past the window's last column (78): no row can start there, so every line runs "
        "on in the same row; give an indent below 78"}},
      {"a cursor past the window",
       " ^g[20,1]x\n@@\n",
       {"3:2: warning: ^g[20,1] is outside the window (19 rows of 78 columns): the cursor stays where it is; give a "
        "row and a column inside it"}},
      {"a tab lost past the last column",
       " x\tb\n " + std::string(73, '3') + "\tx\n@@\n",
       {"4:75: warning: this tab would go past the window's last column (78), so it does nothing: the text goes on "
        "where it stands; use blanks, or a tab earlier in the row"}},
      {"a marquee off the screen",
       "@M[30][x]\n@M[25][x]\n@@\n",
       {"3:1: warning: @M runs its marquee on screen row 30, which is not on the screen (rows 1-25): nothing is "
        "shown; give a row from 1 to 25"}},
      {"a wait that wraps",
       "@W[70]\n@W[65]\n@@\n",
       {"3:1: warning: @W[70] does not wait 70 seconds: the wait is counted in milliseconds in 16 bits and wraps to "
        "4464 ms; wait at most 65 seconds at a time (several @W lines wait longer)"}},
      {"no such tune",
       "@S[7][3]\n@S[5][1]\n@@\n",
       {"3:1: warning: @S[7] is no tune (1 beep, 2 trill, 3 noise, 4 two tones, 5 sweep): nothing is played; give a "
        "kind from 1 to 5"}},
      {"underline, which a colour screen shows blue on black",
       " ^Udim^u, and ^U ^u blanks are not judged\n@@\n",
       {"3:4: warning: text in blue on black (attribute 01h) is too close to its background to read; choose "
        "colours further apart"}},
      {"a caret that shows as written, and one before a letter",
       " E = mc^2, a ^ b, 5^3^, ^Y\n@@\n",
       {"3:25: warning: \"^Y\" is no code: both characters show as they are (\"^^\" writes one '^'; the codes are B "
        "F I R U N b f i r u n C c g w)"}},
  };
  kt::each_case(cases, [&](const Case& c) { EXPECT_EQ(findings_of(head + c.body), c.expected); });
}

// Header lines are presented on the first run: one that does not begin with '@' is shown.
TEST_F(CheckTest, HeaderLinesThatWouldShowAreSaid) {
  EXPECT_EQ(findings_of("My words\n@H\n one\n@@\n"),
            std::vector<std::string>{"1:1: warning: the title line does not begin with '@', so the first run shows it "
                                     "as a line of the first entry; begin it with \"@ \" (the title then starts "
                                     "after those two characters)"});
  EXPECT_EQ(findings_of("@ T\nsecond\n one\n@@\n"),
            std::vector<std::string>{"2:1: warning: the second header line does not begin with '@', so the first run "
                                     "shows it as a line of the first entry; begin it with \"@ \" or \"@H\""});
}

// Named as the author wrote them: a byte-order mark, a character stored as a byte the program
// reads otherwise, and an entry's missing end at the line that should end it.
TEST_F(CheckTest, CharactersAndEndsAreNamedAsWritten) {
  EXPECT_EQ(findings_of("\ufeff@ T\n@H\n one\n@@\n"),
            std::vector<std::string>{"1:1: error: a UTF-8 byte-order mark (U+FEFF) is not in code page 437, and would "
                                     "show as a character: save the source as UTF-8 without a byte-order mark"});
  EXPECT_EQ(findings_of(head + " \u00c7a\n@@\n"),
            std::vector<std::string>{"3:2: error: \"\u00c7\" (U+00C7) is stored as byte 128, which the program reads "
                                     "as a blank; it cannot be shown"});
  EXPECT_EQ(findings_of(head + " one\n@@\n mail me@home\n @@\n"),
            std::vector<std::string>{"6:2: error: this line does not end the entry (only a line that is exactly "
                                     "\"@@\" does), so the last entry has no closing \"@@\" line: the day it comes, "
                                     "the program ends with \"Error reading data file\"; end it with a line \"@@\""});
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

// The bundled file day by day: one entry a day from the first, then where it runs out.
TEST(ScheduleTest, BundledDataFileDayByDay) {
  pack::ScheduleOptions options;
  options.from = "2026-02-27";
  std::ostringstream out, err;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", options, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One day an entry, as many as the source has "@@" lines, then the line that says it ran out.
  int entries = 0;
  std::istringstream source(kt::ScratchDir::read_path(KESTRAVO_SOURCE_DIR "/data/SAMPLE-A.txt"));
  for (std::string line; std::getline(source, line);) entries += line == "@@" ? 1 : 0;
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(entries) + 1) << out.str();
  EXPECT_EQ(lines[0], "2026-02-27 Fri    1  epiphany");
  EXPECT_EQ(lines[1], "2026-02-28 Sat    2  kestrel");
  EXPECT_EQ(lines[2], "2026-03-01 Sun    3  ephemeral");
  EXPECT_EQ(lines[5], "2026-03-04 Wed    6  na\u00efve");
  char last[16];
  std::snprintf(last, sizeof last, "%4d  ", entries);
  EXPECT_NE(lines[lines.size() - 2].find(last), std::string::npos) << lines[lines.size() - 2];
  const std::string last_day = lines[lines.size() - 2].substr(0, 10);
  EXPECT_EQ(lines.back(),
            "The data file is used up after " + last_day + ": that run ends by asking for another data file.");
}

// A leap year from its first day: the bundled file lasts to its last day, 29 February included.
TEST(ScheduleTest, BundledDataFileLastsALeapYear) {
  pack::ScheduleOptions options;
  options.from = "2028-01-01";
  std::ostringstream out, err;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", options, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 367u) << out.str();
  EXPECT_EQ(lines[59], "2028-02-29 Tue   60  ruefully");
  EXPECT_EQ(lines[365], "2028-12-31 Sun  366  zeitgeist");
  EXPECT_EQ(lines[366], "The data file is used up after 2028-12-31: that run ends by asking for another data file.");
}

// A user's configuration: a run already made today shows the same entry again today, and the
// days after go on from there; --days stops early.
TEST(ScheduleTest, StartsFromAUsersConfiguration) {
  kt::ScratchDir dir{"kestravo-schedule"};
  pack::ScheduleOptions first;
  first.from = "2026-03-01";
  first.days = 2;
  std::ostringstream two, err;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", first, two, err), 0) << err.str();
  EXPECT_EQ(two.str(), "2026-03-01 Sun    1  epiphany\n2026-03-02 Mon    2  kestrel\n");

  // Where a first run on 2026-03-01 left the configuration: entry 1 shown, entry 2 next.
  std::ostringstream cfg_out;
  const std::string cfg = dir.write("KESTRAVO.CFG", "20260301\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n");
  pack::ScheduleOptions from_config;
  from_config.from = "2026-03-01";
  from_config.days = 2;
  from_config.config = cfg;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", from_config, cfg_out, err), 0);
  EXPECT_EQ(cfg_out.str(), "2026-03-01 Sun    1  epiphany\n2026-03-02 Mon    1  epiphany\n");
  EXPECT_EQ(dir.read("KESTRAVO.CFG"), "20260301\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n");  // the user's is untouched
}

TEST(ScheduleTest, HeadwordIsTheFirstBrightWordElseTheFirstTextLine) {
  EXPECT_EQ(pack::entry_headword({"@ Title\n", "@H\n", " ^Bkestrel^b   KESS-trul\n"}), "kestrel");
  EXPECT_EQ(pack::entry_headword({"@C\n", " ~TIT[x]  plain ^gwords^ first\n", " ^Blater^b\n"}), "later");
  EXPECT_EQ(pack::entry_headword({"@C\n", " ~TIT[x]  plain ~CELwords\n"}), "plain words");
  EXPECT_EQ(pack::entry_headword({"@W[1]\n", "@@\n"}), "(no text)");
  // The text as the screen shows it: "^^" and "~~" one sign each, a '^' that is no code as
  // written, a comment left out.
  EXPECT_EQ(pack::entry_headword({" the ^^ sign and ~~tilde~~ marks\n"}), "the ^ sign and ~tilde~ marks");
  EXPECT_EQ(pack::entry_headword({" E = mc^2 ~COM a note~holds\n"}), "E = mc^2 holds");
  int y = 0, m = 0, d = 0;
  EXPECT_TRUE(pack::parse_date("2028-02-29", y, m, d));
  EXPECT_FALSE(pack::parse_date("2026-02-29", y, m, d));
  EXPECT_FALSE(pack::parse_date("2026-3-01", y, m, d));
}

}  // namespace
