// kestravo-pack check presents each entry and says what the screen will show: sources that
// break the screen in one way each, header lines that would show, and characters and ends
// named as the author wrote them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/table.h"
#include "tests/tools/check_fixture.h"

namespace {

using kt::CheckTest;
using kt::findings_of;
using kt::head;

// What the screen will show, found by presenting the entry: each source breaks the screen in
// one way, and the findings name the character responsible.
TEST_F(CheckTest, ScreenBreakingSourcesAreFoundWhereTheyBreakIt) {
  struct Case {
    const char* label;
    std::string body;
    // Compared whole and in order, so a finding too many, one missing or one out of place fails
    // the case.
    std::vector<std::string> expected;
  };
  // Stops just before the column number, which the case supplies: "hello" starts at the left
  // corner, column 10, and its five letters put the next line's prompt at column 15.
  const std::string over_frame =
      "warning: this text is written over the frame of another window (screen row 5, column ";
  const std::string frame_hint =
      "): it is outside the window it was meant for; check the window's corners and which "
      "window is current";
  // Has no number in it, so a case only puts the position in front. With no wait in between,
  // "hello" gives way to the wrapping prompt, and "shown too briefly" to the @C on the next line.
  const std::string unseen =
      "warning: this text never becomes visible: it is written over before the screen is shown (no key or time is "
      "waited for in between); wait for a key (@P, ~GUK) before it is covered or cleared";
  // Stops before the row number. Once the pop-ups are closed out of order, "three" lands on row 1
  // and what the closing @@ line shows lands on row 3.
  const std::string over_title = "warning: this text is written over the title window (screen row ";
  const std::string title_hint =
      "): it is outside the window it was meant for; see which window is current here (a "
      "window closed out of order leaves the whole screen current)";
  // Some bodies set an accepted value beside the bad one: @M[25], @W[65] and @S[5] give no
  // finding. @W[70] is 70000 ms, and 70000 - 65536 = 4464, while 65000 still fits in 16 bits. In
  // the covered-window case ^g[2,12] counts from window 1's corner at row 8, column 10, so it
  // reaches screen row 8 + 2 - 1 = 9 and column 10 + 12 - 1 = 21, which lies inside window 2. The
  // lost tab follows a blank and 73 digits, hence column 75.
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
  // The title behind the mark still begins with '@' and draws no warning of its own, so the mark
  // is not taken for the line's first character.
  EXPECT_EQ(findings_of("\ufeff@ T\n@H\n one\n@@\n"),
            std::vector<std::string>{"1:1: error: a UTF-8 byte-order mark (U+FEFF) is not in code page 437, and would "
                                     "show as a character: save the source as UTF-8 without a byte-order mark"});
  // The letter does have a place in code page 437, byte 128. It is an error because of how the
  // program reads that byte, not because the character is unknown.
  EXPECT_EQ(findings_of(head + " \u00c7a\n@@\n"),
            std::vector<std::string>{"3:2: error: \"\u00c7\" (U+00C7) is stored as byte 128, which the program reads "
                                     "as a blank; it cannot be shown"});
  EXPECT_EQ(findings_of(head + " one\n@@\n mail me@home\n @@\n"),
            std::vector<std::string>{"6:2: error: this line does not end the entry (only a line that is exactly "
                                     "\"@@\" does), so the last entry has no closing \"@@\" line: the day it comes, "
                                     "the program ends with \"Error reading data file\"; end it with a line \"@@\""});
}

}  // namespace
