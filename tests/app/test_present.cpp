// The directives and text lines of an entry, in virtual time, and the presentation as a whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/present.h"
#include "app/run_state.h"
#include "frontend/headless/screen_text.h"
#include "list/list.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "screen/telm.h"
#include "tests/support/app_fixture.h"
#include "tests/support/table.h"

namespace {

// A headless front end that keeps each screen it was shown, with its virtual time.
class FrameFront : public pc::Headless {
 public:
  void show(const pc::VideoState& video) override {
    pc::Headless::show(video);
    frames.emplace_back(elapsed_ms(), video);
  }
  std::vector<std::pair<std::int64_t, pc::VideoState>> frames;
};

class PresentTest : public AppTestOn<FrameFront> {
 protected:
  void SetUp() override {
    AppTestOn<FrameFront>::SetUp();
    wndo_init();  // window 0, the whole screen, is current
  }

  // A line as the loader hands it over: a heap string that present_line frees.
  static char* heap_line(const char* text) {
    auto* line = static_cast<char*>(dos_alloc(std::strlen(text) + 1));
    std::strcpy(line, text);
    return line;
  }
  static void present(const char* text) { present_line(heap_line(text)); }

  std::string row(int r) { return pc::screen_row_text(machine->video(), r - 1); }
  std::string row_start(int r, std::size_t n) { return row(r).substr(0, n); }
  static std::string arg(const char* line, int n) {
    char* text = bracket_arg(line, n);
    if (text == nullptr) return "(null)";
    std::string copy = text;
    dos_free(text);
    return copy;
  }
};

TEST_F(PresentTest, BracketArgumentsAreCountedOverTheWholeLine) {
  const struct {
    const char* line;
    int n;
    const char* expected;
  } cases[] = {
      {"@M[12][A marquee text]\n", 1, "12"},
      {"@M[12][A marquee text]\n", 2, "A marquee text"},
      {"@M[3] [x]\n", 2, "x"},
      {"@P[]\n", 1, ""},
      {"@P\n", 1, "(null)"},
      {"@S[1][440]\n", 3, "(null)"},
      {"@T[no end\n", 1, "no end\n"},  // runs to the end of the line, line feed included
      {"@X[a[b]c]\n", 2, "b"},         // not nested: the second '[' starts argument 2
      {"@X[a]b]c[d\n", 2, "d\n"},
  };
  kt::each_case(cases, [&](const auto& c) {
    SCOPED_TRACE(c.line);
    const std::string before = c.line;
    EXPECT_EQ(arg(c.line, c.n), c.expected);
    EXPECT_EQ(std::string(c.line), before);
  });
}

TEST_F(PresentTest, WaitKeepsSecondsTimesAThousandToSixteenBits) {
  const struct {
    const char* line;
    std::int64_t ms;
  } cases[] = {{"@W[2]\n", 2000},    {"@W[66]\n", 464}, {"@W[-1]\n", 64536}, {"@W[abc]\n", 0},
               {"@w[ +3x]\n", 3000}, {"@W\n", 0},       {"@W[65]\n", 65000}};
  kt::each_case(cases, [&](const auto& c) {
    SCOPED_TRACE(c.line);
    const std::int64_t before = front->elapsed_ms();
    present(c.line);
    EXPECT_EQ(front->elapsed_ms() - before, c.ms);
  });
}

TEST_F(PresentTest, TeletypeTypesEachCharacterThirtyMillisecondsApart) {
  present("@T[Hello]\n");
  EXPECT_EQ(front->elapsed_ms(), 150);
  EXPECT_EQ(row_start(1, 7), " Hello ");
  EXPECT_EQ(get_row(), 2);  // the line feed at the end
  EXPECT_EQ(get_col(), 1);
  // Each character was on the screen when its wait began.
  std::vector<std::pair<std::int64_t, std::string>> typed;
  for (const auto& [at, video] : front->frames) typed.emplace_back(at, pc::screen_row_text(video, 0).substr(0, 6));
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {0, " H    "}, {30, " He   "}, {60, " Hel  "}, {90, " Hell "}, {120, " Hello"}};
  EXPECT_EQ(typed, expected);
}

TEST_F(PresentTest, ArgumentWithoutItsBracketTakesTheLineFeedWithIt) {
  present("@T[ab\n");
  EXPECT_EQ(row_start(1, 4), " ab ");
  EXPECT_EQ(get_row(), 3);  // the argument's own line feed, then the teletype's
  EXPECT_EQ(front->elapsed_ms(), 90);
}

TEST_F(PresentTest, MarqueeTakesItsRowFromArgumentOneWhereverTheBracketsStand) {
  present("@M[3] [x]\n");
  ASSERT_FALSE(front->frames.empty());
  EXPECT_EQ(front->frames.front().second.ch(2, 79), 'x');  // the first step: column 80 of row 3
  EXPECT_EQ(front->elapsed_ms(), (79 + 1) * 60);
  EXPECT_EQ(row(3), std::string(80, ' '));  // the row given back
}

TEST_F(PresentTest, MarqueeWithoutItsArgumentsTakesRowZeroOrAnEmptyText) {
  present("@M\n");  // row 0 is no screen row: nothing runs
  EXPECT_EQ(front->elapsed_ms(), 0);
  present("@M[5]\n");  // an empty text still makes its 79 entering steps
  EXPECT_EQ(front->elapsed_ms(), 79 * 60);
}

TEST_F(PresentTest, PromptWithAnEmptyArgumentAndWithout) {
  front->add_keys("ab");
  std::vector<std::string> rows;
  front->on_key_wait = [&rows](const pc::VideoState& v) { rows.push_back(pc::screen_row_text(v, get_row() - 1)); };
  present("@P[]\n");
  present("@P\n");
  ASSERT_EQ(rows.size(), 2u);
  const auto ends_with = [](const std::string& text, const std::string& tail) {
    const std::size_t end = text.find_last_not_of(' ') + 1;
    return text.substr(0, end).size() >= tail.size() && text.substr(end - tail.size(), tail.size()) == tail;
  };
  EXPECT_TRUE(ends_with(rows[0], " any key")) << rows[0];
  EXPECT_TRUE(ends_with(rows[1], " any key to continue...")) << rows[1];
}

TEST_F(PresentTest, SoundPlaysItsKindUnlessQuietOrUnknown) {
  present("@S[1][440]\n");
  EXPECT_EQ(front->tones(),
            (std::vector<pc::ToneEvent>{{0, static_cast<std::uint16_t>(pc::timer_clock_hz / 440)}, {25, 0}}));
  const std::size_t tones = front->tones().size();
  const std::int64_t at = front->elapsed_ms();
  present("@S[6][3]\n");
  present("@S[0][3]\n");
  present("@s[2]\n");  // no repetition count: none
  sound_on = 0;
  present("@S[1][440]\n");
  present("@S[4][2]\n");
  EXPECT_EQ(front->tones().size(), tones);
  EXPECT_EQ(front->elapsed_ms(), at);
}

TEST_F(PresentTest, ClearDirectiveInEitherCaseBlanksTheWindow) {
  for (const char* clear : {"@C\n", "@c\n"}) {
    present("some text\n");
    present("more\n");
    present(clear);
    EXPECT_EQ(row(1), std::string(80, ' '));
    EXPECT_EQ(row(2), std::string(80, ' '));
    EXPECT_EQ(get_row(), 1);
    EXPECT_EQ(get_col(), 1);
  }
}

TEST_F(PresentTest, LinesThatPresentNothing) {
  const auto before = machine->video().memory;
  for (const char* line : {"@H any text [1] ~ACT[1] ^B\n", "@h\n", "@@\n", "@\n", "@ title\n", "@X[1]\n", "@"}) {
    present(line);
  }
  EXPECT_EQ(machine->video().memory, before);
  EXPECT_EQ(front->elapsed_ms(), 0);
  EXPECT_EQ(get_row(), 1);
}

TEST_F(PresentTest, TextLinesPrintWithALeadingBlankAndTheirMarkup) {
  present("50% off, %s and %d stay\n");
  present("^Bbold^b\n");
  present("\n");
  present("next\n");
  EXPECT_EQ(row_start(1, 25), " 50% off, %s and %d stay ");
  EXPECT_EQ(row_start(2, 6), " bold ");
  EXPECT_EQ(machine->video().attr(1, 1) & 0x08, 0x08);  // "b" of bold, bright
  EXPECT_EQ(row_start(3, 2), "  ");                     // an empty line: a blank, then the next row
  EXPECT_EQ(row_start(4, 5), " next");
}

// The whole presentation, with the title window and the pop-up.
class PresentEntryTest : public PresentTest {
 protected:
  list_node* entry(const std::vector<std::string>& lines) {
    list_node* list = list_new();
    for (const std::string& text : lines) list_append(list, heap_line(text.c_str()));
    return list;
  }
};

TEST_F(PresentEntryTest, TitleWindowPopUpAndTheScreenGivenBack) {
  std::strcpy(file_title, "Test title");
  front->add_keys("\r");
  std::optional<pc::VideoState> at_prompt;
  front->on_key_wait = [&at_prompt](const pc::VideoState& v) { at_prompt = v; };
  present_entry(entry({"@H header\n", "hello\n", "@@\n"}));
  ASSERT_TRUE(at_prompt);
  const auto text_at = [&](int r, int c, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>(at_prompt->ch(r - 1, c - 1 + i));
    return t;
  };
  EXPECT_EQ(text_at(2, 2, 23), "  K E S T R A V O  v1.1");
  EXPECT_EQ(text_at(3, 2, 23), "  Data File: Test title");
  EXPECT_EQ(static_cast<unsigned char>(text_at(1, 1, 1)[0]), 0xC9);  // the double frame
  EXPECT_EQ(text_at(6, 2, 6), " hello");
  EXPECT_EQ(text_at(8, 2, 19), " Press any key to e");
  EXPECT_NE(at_prompt->ch(4, 0), ' ');    // the pop-up's border, row 5
  EXPECT_NE(at_prompt->ch(24, 79), ' ');  // and row 25
  // The pop-up closed over the blank screen; the title window stays; the cursor on row 6.
  for (int r = 5; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(machine->video().ch(1, 3), 'K');
  EXPECT_EQ(machine->video().cursor_row, 5);
  EXPECT_EQ(machine->video().cursor_col, 0);
}

TEST_F(PresentEntryTest, EntryLongerThanThePopUpGoesOnFromItsFirstRow) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 21; ++i) lines.push_back("line " + std::to_string(i) + "\n");
  lines.push_back("@@\n");
  front->add_keys("\r");
  std::optional<pc::VideoState> at_prompt;
  front->on_key_wait = [&at_prompt](const pc::VideoState& v) { at_prompt = v; };
  present_entry(entry(lines));
  ASSERT_TRUE(at_prompt);
  const auto inside = [&](int n) {  // the pop-up's inside row n, first 8 cells
    std::string t;
    for (int i = 0; i < 8; ++i) t += static_cast<char>(at_prompt->ch(4 + n, 1 + i));
    return t;
  };
  EXPECT_EQ(inside(1), " line 20");
  EXPECT_EQ(inside(2), " line 21");
  EXPECT_EQ(inside(19), " line 19");
  EXPECT_EQ(inside(4).substr(0, 6), " Press");  // the closing prompt over line 4
}

TEST_F(PresentEntryTest, NoWindowSlotLeftForThePopUpEndsTheRun) {
  std::int16_t n = 0;
  while (open_wndo(&n, 1, 1, 2, 2) == 1) {
  }
  try {
    present_entry(entry({"@@\n"}));
    FAIL() << "the run went on";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(front->err_text(), "Can't open TELM window somehow.");
}

}  // namespace
