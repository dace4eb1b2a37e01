// The key prompt's weighted verbs and the five speaker tunes, in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/prompt.h"
#include "frontend/headless/screen_text.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "screen/window.h"
#include "screen/window_info.h"
#include "tests/support/machine_test.h"
#include "tests/support/table.h"

namespace {

// The verbs by slot ranges, as the prompt's table must hold them.
struct VerbRange {
  int first, last;
  const char* verb;
};
const std::vector<VerbRange> verb_ranges = {
    {0, 6, "Press"},     {7, 11, "Push"},   {12, 15, "Touch"}, {16, 16, "Tickle"},
    {17, 20, "Depress"}, {21, 24, "Tap"},   {25, 26, "Nudge"}, {27, 27, "Exert a downward force upon"},
    {28, 28, "Poke"},    {29, 29, "Brush"}, {30, 30, "Graze"}, {31, 31, "Pat"},
    {32, 32, "Lean on"}, {33, 33, "Bump"},
};

std::string verb_of_slot(int slot) {
  for (const VerbRange& range : verb_ranges)
    if (slot >= range.first && slot <= range.last) return range.verb;
  return "";
}

// A seed whose first random number falls in the slot, by the generator's published rule.
std::uint16_t seed_for_slot(int slot) {
  for (std::uint32_t seed = 0; seed <= 0xFFFF; ++seed) {
    const std::uint32_t state = seed * 22695477u + 1u;
    if (static_cast<int>((state >> 16) & 0x7FFF) % 34 == slot) return static_cast<std::uint16_t>(seed);
  }
  return 0;
}

class PromptTest : public kt::MachineTest<> {
 protected:
  void SetUp() override {
    switch_on();
    wndo_init();
  }

  // The row of window 0 (the whole screen) the prompt stands on while it waits.
  std::string prompt_row_at_wait() {
    std::string row;
    front->on_key_wait = [&row](const pc::VideoState& v) { row = pc::screen_row_text(v, get_row() - 1); };
    key_prompt("to continue... ");
    front->on_key_wait = nullptr;
    return row;
  }
};

TEST_F(PromptTest, EverySlotShowsItsVerbBeforeTheWordsAnyKey) {
  for (int slot = 0; slot < 34; ++slot) {
    SCOPED_TRACE(slot);
    switch_on();  // a blank screen for each prompt
    wndo_init();
    rand_seed(seed_for_slot(slot));
    front->add_keys("x");
    std::string expected = " ";
    expected += verb_of_slot(slot);
    expected += " any key to continue... ";
    expected.resize(80, ' ');  // the rest of the row is blank
    EXPECT_EQ(prompt_row_at_wait(), expected);
  }
}

TEST_F(PromptTest, AnyKeyIsSetOffAndTheKeyMovesTheCursorOn) {
  rand_seed(seed_for_slot(0));
  front->add_keys("q");
  const std::int16_t row_before = get_row();
  key_prompt("to end...");
  // " Press any key to end..." on the row below the start; "any key" in the bright attribute.
  const pc::VideoState& v = machine->video();
  const int r = row_before;  // 0-based: the row after the one the prompt began on
  EXPECT_EQ(pc::screen_row_text(v, r).substr(0, 24), " Press any key to end...");
  EXPECT_EQ(v.attr(r, 7) & 0x08, 0x08);    // "a" of any
  EXPECT_EQ(v.attr(r, 13) & 0x08, 0x08);   // "y" of key
  EXPECT_EQ(v.attr(r, 1), v.attr(r, 16));  // "P" and the "o" of "to": the plain attribute
  EXPECT_NE(v.attr(r, 1), v.attr(r, 7));
  EXPECT_EQ(get_row(), row_before + 2);  // the key ended the line
  EXPECT_EQ(get_col(), 1);
  EXPECT_EQ(front->keys_left(), 0u);
  EXPECT_EQ(pc::screen_row_text(v, r).find('q'), std::string::npos);  // not echoed
}

TEST_F(PromptTest, ExtendedKeyLeavesItsScanCodeForTheNextPrompt) {
  front->add_key(pc::Key{0, 72});
  key_prompt("to continue... ");
  key_prompt("to end...");  // answered by the scan code at once
  EXPECT_EQ(front->keys_left(), 0u);
  EXPECT_EQ(front->key_waits(), 1);
}

TEST_F(PromptTest, VerbsComeInTheSlotTablesProportions) {
  std::map<std::string, int> counts;
  constexpr int prompts = 3400;
  front->on_key_wait = [&counts](const pc::VideoState& v) {
    const std::string row = pc::screen_row_text(v, get_row() - 1);
    counts[row.substr(1, row.find(" any key") - 1)]++;
  };
  // One prompt per seed, as each run seeds the generator from the clock and then prompts.
  for (int seed = 0; seed < prompts; ++seed) {
    rand_seed(static_cast<std::uint16_t>(seed * 19));  // seeds spread over the 16-bit range
    front->add_keys("x");
    key_prompt("to end...");
  }
  kt::each_case(verb_ranges, &VerbRange::verb, [&](const VerbRange& range) {
    const double p = (range.last - range.first + 1) / 34.0;
    const double expected = prompts * p;
    const double spread = 5 * std::sqrt(prompts * p * (1 - p));  // five standard deviations
    EXPECT_NEAR(counts[range.verb], expected, spread) << range.verb;
  });
  int total = 0;
  for (const auto& [verb, n] : counts) total += n;
  EXPECT_EQ(total, prompts);  // no prompt showed anything but a verb of the table
}

// The tunes: each tone change with its virtual time.
class TuneTest : public PromptTest {
 protected:
  static std::uint16_t div(std::uint32_t hz) { return static_cast<std::uint16_t>(pc::timer_clock_hz / hz); }
};

TEST_F(TuneTest, BeepSoundsTwentyFiveMilliseconds) {
  snd_beep(440);
  EXPECT_EQ(front->tones(), (std::vector<pc::ToneEvent>{{0, div(440)}, {25, 0}}));
  EXPECT_EQ(front->elapsed_ms(), 25);
}

TEST_F(TuneTest, BeepAtEighteenHertzIsSilentButStillTakesItsTime) {
  snd_beep(18);
  EXPECT_TRUE(front->tones().empty());
  EXPECT_EQ(front->elapsed_ms(), 25);
}

TEST_F(TuneTest, TrillTwiceLastsFourPointEightSeconds) {
  snd_trill(2);
  EXPECT_EQ(front->elapsed_ms(), 4800);  // the clock starts on a whole second
  const auto& t = front->tones();
  ASSERT_EQ(t.size(), 142u);  // per repetition 70 pitches and a stop
  EXPECT_EQ(t[0], (pc::ToneEvent{0, div(1000)}));
  EXPECT_EQ(t[1], (pc::ToneEvent{20, div(800)}));
  EXPECT_EQ(t[69], (pc::ToneEvent{1380, div(800)}));
  EXPECT_EQ(t[70], (pc::ToneEvent{1400, 0}));
  EXPECT_EQ(t[71], (pc::ToneEvent{2400, div(1000)}));  // after a second of quiet
  EXPECT_EQ(t.back(), (pc::ToneEvent{3800, 0}));
}

TEST_F(TuneTest, NoiseCountsItsTonesInSixteenBits) {
  const struct {
    std::int16_t n;
    std::size_t tones;  // random pitches, then one stop
  } cases[] = {{0, 1}, {1, 1001}, {33, 0}, {-1, 0}, {66, 465}};
  kt::each_case(cases, [&](const auto& c) {
    SCOPED_TRACE(c.n);
    switch_on();
    snd_noise(c.n);
    const auto& t = front->tones();
    ASSERT_EQ(t.size(), c.tones == 0 ? 0u : c.tones + 1);
    for (std::size_t i = 0; i < c.tones; ++i) {
      EXPECT_GE(t[i].divisor, div(1399));
      EXPECT_LE(t[i].divisor, div(200));
    }
    if (c.tones > 0) {
      EXPECT_EQ(t.back().divisor, 0);
    }
  });
}

TEST_F(TuneTest, TwoToneAlternatesEveryThreeHundredMilliseconds) {
  snd_two_tone(2);
  EXPECT_EQ(front->tones(),
            (std::vector<pc::ToneEvent>{{0, div(600)}, {300, div(440)}, {600, div(600)}, {900, div(440)}, {1200, 0}}));
}

TEST_F(TuneTest, SweepFallsFromFourteenHundredToThreeHundredAndOneHertz) {
  snd_sweep(2);
  const auto& t = front->tones();
  ASSERT_EQ(t.size(), 2 * 1101u);
  EXPECT_EQ(t[0].divisor, div(1400));
  EXPECT_EQ(t[1099].divisor, div(301));
  EXPECT_EQ(t[1100].divisor, 0);
  EXPECT_EQ(t[1101].divisor, div(1400));
  EXPECT_EQ(t[1101].at_ms - t[1100].at_ms, 10);  // the pause between repetitions
  for (std::size_t i = 1; i < 1100; ++i) EXPECT_GE(t[i].divisor, t[i - 1].divisor);
}

TEST_F(TuneTest, RepetitionCountsOfZeroOrLessPlayNothing) {
  for (const std::int16_t n : {std::int16_t{0}, std::int16_t{-3}}) {
    snd_trill(n);
    snd_two_tone(n);
    snd_sweep(n);
  }
  EXPECT_TRUE(front->tones().empty());
  EXPECT_EQ(front->elapsed_ms(), 0);
}

}  // namespace
