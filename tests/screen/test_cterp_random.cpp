// Random and cut-off markup through the interpreter: whatever the text, nothing is read past its
// end (the sanitizer build sees every byte after the NUL) and the window state stays sound.
#include <random>
#include <string>
#include <vector>

#include "screen/cterp.h"
#include "tests/support/screen_fixture.h"

namespace {

class CterpRandomTest : public ScreenTest {
 protected:
  // A fresh screen manager whose key waits never run dry.
  void fresh() {
    start({});
    front->on_key_wait = [this](const pc::VideoState&) { front->add_keys("k"); };
  }

  // The current descriptor is the base one or that of an open slot, its cursor on the screen
  // (~SHR may leave it outside the shrunk area, which the next write wraps back into it).
  void expect_sound_state(const std::string& text) {
    SCOPED_TRACE(text);
    if (curr_wid == -1) {
      EXPECT_EQ(wsd, &base_wsd);
    } else {
      ASSERT_TRUE(curr_wid >= 0 && curr_wid < wndo_slots);
      EXPECT_EQ(wndo_table[curr_wid].free, 0);
      EXPECT_EQ(wsd, wndo_table[curr_wid].desc_ptr);
    }
    EXPECT_TRUE(wsd->row >= 1 && wsd->row <= pc::screen_rows);
    EXPECT_TRUE(wsd->col >= 1 && wsd->col <= pc::screen_cols);
    EXPECT_TRUE(wsd->max_row >= 1 && wsd->max_col >= 1);
  }
};

// Pieces that reach every handler and command, their arguments and their failure paths.
const std::vector<std::string> pieces = {
    "^",
    "~",
    "[",
    "]",
    ",",
    "-",
    " ",
    "1",
    "3",
    "26",
    "99",
    "x",
    "\n",
    "\r",
    "\t",
    "\b",
    "\a",
    "\f",
    "^B",
    "^F",
    "^I",
    "^R",
    "^U",
    "^N",
    "^n",
    "^C",
    "^c",
    "^^",
    "^g",
    "^w",
    "^g[",
    "^g[2,3]",
    "^w[2,2,10,40]",
    "~~",
    "~ACT",
    "~CLS",
    "~WND",
    "~PUP",
    "~BRD",
    "~WAT",
    "~IND",
    "~FAT",
    "~RIF",
    "~TIT",
    "~GUK",
    "~CEL",
    "~CEW",
    "~GHM",
    "~GEL",
    "~GEW",
    "~COM",
    "~CON",
    "~COF",
    "~SHR",
    "~EXP",
    "~xyz",
    "~AC",
    "[1]",
    "[2,3,3,10,30]",
    "[1,2,2,5,5]",
    "[-1]",
    "[26]",
    "[1,1,2,3,2]",
    "[abc]",
    "[no-such-file]",
    "[0000000000000000000000000000000,1]",
    "\xff",
    "\x7f",
};

std::string random_text(std::mt19937& rng) {
  std::uniform_int_distribution<std::size_t> count(1, 14);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::string text;
  for (std::size_t n = count(rng); n > 0; --n) text += pieces[pick(rng)];
  return text;
}

TEST_F(CterpRandomTest, RandomAndCutOffTextsStayInsideTheText) {
  std::mt19937 rng(20261222);
  for (int i = 0; i < 600; ++i) {
    const std::string text = random_text(rng);
    fresh();
    puts_exact(text);
    expect_sound_state(text);
    // Cut at a random place, as a text ends anywhere.
    fresh();
    puts_exact(text.substr(0, std::uniform_int_distribution<std::size_t>(0, text.size())(rng)));
    expect_sound_state(text);
    // One character per call, as the teletype directive prints: every code is split.
    fresh();
    for (const char c : text) puts_exact(std::string(1, c));
    expect_sound_state(text);
  }
}

TEST_F(CterpRandomTest, RandomBytesStayInsideTheText) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 1500; ++i) {
    std::string text;
    for (int n = length(rng); n > 0; --n) text += static_cast<char>(byte(rng));
    fresh();
    puts_exact(text);
    expect_sound_state(text);
  }
}

}  // namespace
