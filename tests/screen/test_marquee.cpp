// The marquee, frame by frame in virtual time: a front end that passes everything on to the
// headless one and keeps a copy of the screen at every pause, pressing keys at chosen pauses.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/headless/headless.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/keys.h"
#include "screen/marquee.h"
#include "tests/support/machine_test.h"

namespace {

using Screen = std::array<std::uint8_t, pc::screen_bytes>;

class MarqueeRecorder : public pc::FrontEnd {
 public:
  pc::Headless inner;
  std::vector<Screen> frames;                 // the screen at each pause, in order
  std::vector<std::int64_t> frame_ms;         // virtual time when each pause began
  std::map<std::size_t, pc::Key> key_during;  // a key pressed during the pause of that frame
  Screen shown{};

  // Every pause shows the screen first: the frame is the one last shown.
  void sleep_until_ns(std::int64_t deadline_ns) override {
    frames.push_back(shown);
    frame_ms.push_back(inner.elapsed_ms());
    inner.sleep_until_ns(deadline_ns);
    const auto key = key_during.find(frames.size() - 1);
    if (key != key_during.end()) inner.press_key(key->second);
  }
  void show(const pc::VideoState& v) override {
    inner.show(v);
    shown = v.memory;
  }
  pc::Key wait_key() override { return inner.wait_key(); }
  bool key_waiting() override { return inner.key_waiting(); }
  std::int64_t clock_ms() override { return inner.clock_ms(); }
  std::int64_t monotonic_ns() override { return inner.monotonic_ns(); }
  void speaker(std::uint16_t divisor) override { inner.speaker(divisor); }
  void bell() override { inner.bell(); }
  void stream_output(pc::Stream s, const char* bytes, std::size_t n) override { inner.stream_output(s, bytes, n); }
};

constexpr std::uint8_t console_attr = 0x1E;

class MarqueeTest : public kt::MachineTest<MarqueeRecorder> {
 protected:
  void SetUp() override {
    switch_on();
    // Every cell its own character and attribute; con_attr from the cell under the cursor.
    for (int i = 0; i < pc::screen_rows * pc::screen_cols; ++i) {
      machine->video().memory[static_cast<std::size_t>(i * 2)] = static_cast<std::uint8_t>('!' + i % 90);
      machine->video().memory[static_cast<std::size_t>(i * 2 + 1)] = static_cast<std::uint8_t>(0x20 + i % 90);
    }
    machine->video().memory[1] = console_attr | 0x80;  // the blink bit is not taken
    con_init();
    con_goto(33, 7);
    before = machine->video().memory;
  }

  // The row as a frame should show it: the earlier content left of `col`, the text from `col`
  // (clipped at column 80), blanks in con_attr after it.
  Screen expected_frame(int row, int col, const std::string& text) const {
    Screen s = before;
    for (int c = col; c <= pc::screen_cols; ++c) {
      const auto at = static_cast<std::size_t>(((row - 1) * pc::screen_cols + c - 1) * 2);
      const std::size_t i = static_cast<std::size_t>(c - col);
      s[at] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
      s[at + 1] = console_attr;
    }
    return s;
  }

  Screen before{};
};

TEST_F(MarqueeTest, TextEntersFromTheRightAndLeavesAtTheLeftThenTheRowIsRestored) {
  marquee(12, "AB", 60);
  ASSERT_EQ(front->frames.size(), 81u);                      // 79 entering, 2 leaving
  EXPECT_EQ(front->frames[0], expected_frame(12, 80, "A"));  // clipped at column 80
  EXPECT_EQ(front->frames[1], expected_frame(12, 79, "AB"));
  EXPECT_EQ(front->frames[2], expected_frame(12, 78, "AB"));  // column 80 blank
  for (std::size_t k = 3; k < 79; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(front->frames[k], expected_frame(12, 80 - static_cast<int>(k), "AB"));
  }
  EXPECT_EQ(front->frames[78], expected_frame(12, 2, "AB"));  // column 1 still the old cell
  EXPECT_EQ(front->frames[79], expected_frame(12, 1, "AB"));
  EXPECT_EQ(front->frames[80], expected_frame(12, 1, "B"));
  for (std::size_t k = 0; k < front->frames.size(); ++k)
    EXPECT_EQ(front->frame_ms[k], static_cast<std::int64_t>(k) * 60);
  EXPECT_EQ(front->inner.elapsed_ms(), 81 * 60);
  EXPECT_EQ(machine->video().memory, before);
  EXPECT_EQ(con_col(), 33);
  EXPECT_EQ(con_row(), 7);
}

TEST_F(MarqueeTest, KeyDuringTheEntryEndsItAtOnceAndIsTaken) {
  front->key_during[5] = pc::Key{'q', 0};
  marquee(12, "AB", 60);
  EXPECT_EQ(front->frames.size(), 6u);  // no leaving frame
  EXPECT_EQ(front->inner.elapsed_ms(), 6 * 60);
  EXPECT_EQ(key_ready(), 0);
  EXPECT_EQ(machine->video().memory, before);
  EXPECT_EQ(con_col(), 33);
}

TEST_F(MarqueeTest, KeyDuringTheExitEndsItBeforeTheNextFrame) {
  front->key_during[79] = pc::Key{'q', 0};  // the pause after the first leaving frame
  marquee(12, "ABC", 60);
  EXPECT_EQ(front->frames.size(), 80u);
  EXPECT_EQ(key_ready(), 0);
  EXPECT_EQ(machine->video().memory, before);
}

TEST_F(MarqueeTest, ExtendedKeyLeavesItsScanCodeWaiting) {
  front->key_during[2] = pc::Key{0, 71};
  marquee(12, "AB", 60);
  EXPECT_EQ(front->frames.size(), 3u);
  ASSERT_EQ(key_ready(), 1);
  EXPECT_EQ(key_read(), 71);  // the leading 0 went to the marquee
  EXPECT_EQ(key_ready(), 0);
}

TEST_F(MarqueeTest, BottomRowMovesNothingAbove) {
  marquee(25, "XYZ", 10);
  ASSERT_EQ(front->frames.size(), 82u);
  EXPECT_EQ(front->frames[0], expected_frame(25, 80, "X"));
  EXPECT_EQ(front->frames[77], expected_frame(25, 3, "XYZ"));  // column 80 written before, still blank
  EXPECT_EQ(front->frames[81], expected_frame(25, 1, "Z"));
  EXPECT_EQ(machine->video().memory, before);
  EXPECT_EQ(con_row(), 7);
}

TEST_F(MarqueeTest, LongTextIsClippedAndScrollsThroughColumnOne) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
  marquee(3, text.c_str(), 1);
  ASSERT_EQ(front->frames.size(), 179u);
  EXPECT_EQ(front->frames[78], expected_frame(3, 2, text));
  EXPECT_EQ(front->frames[79], expected_frame(3, 1, text));
  EXPECT_EQ(front->frames[178], expected_frame(3, 1, text.substr(99)));
  EXPECT_EQ(machine->video().memory, before);
}

TEST_F(MarqueeTest, EmptyTextStillTakesItsEntrySteps) {
  marquee(12, "", 60);
  EXPECT_EQ(front->frames.size(), 79u);
  EXPECT_EQ(front->inner.elapsed_ms(), 79 * 60);
  EXPECT_EQ(machine->video().memory, before);
}

TEST_F(MarqueeTest, RowsOffTheScreenDoNothing) {
  marquee(0, "AB", 60);
  marquee(26, "AB", 60);
  EXPECT_TRUE(front->frames.empty());
  EXPECT_EQ(machine->video().memory, before);
}

TEST_F(MarqueeTest, FrameBlanksOnlyAfterATextThatEndsBeforeColumn80) {
  marquee_frame(71, 5, "0123456789");  // reaches column 80
  EXPECT_EQ(machine->video().memory, expected_frame(5, 71, "0123456789"));
  marquee_frame(21, 6, "0123456789");  // ends in column 30
  Screen want = expected_frame(5, 71, "0123456789");
  const Screen row6 = expected_frame(6, 21, "0123456789");
  std::copy(row6.begin() + 5 * 160, row6.begin() + 6 * 160, want.begin() + 5 * 160);
  EXPECT_EQ(machine->video().memory, want);
}

}  // namespace
