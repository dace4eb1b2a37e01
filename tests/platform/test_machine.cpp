#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

using MachineTest = PlatformTest;

int exit_routine_calls = 0;

// A run leaves something behind in every part of the PC; the next machine must find none of
// it, or one day's run would change the next one's.
TEST_F(MachineTest, SwitchingOnAgainPutsEveryPartBack) {
  const std::string path = write_file("ERR.DAY", "abc");
  const int fresh_random = rand_next();
  power_on({.monochrome = true, .heap_bytes = 16, .read_errors = {{"ERR.DAY", 0}}});
  bios_set_cursor_pos(3, 4);
  bios_write_cell('X', 0x1E, 1);
  con_init();  // takes the attribute under the cursor: 1Eh
  front->add_key({0, 59});
  ASSERT_EQ(key_read(), 0);  // the scan code stays pending
  tone_on(440);
  rand_seed(1234);
  exit_routine_calls = 0;
  dos_atexit([] { ++exit_routine_calls; });
  ASSERT_NE(dos_alloc(16), nullptr);
  ASSERT_EQ(dos_alloc(1), nullptr);  // the heap is full
  pc::DosFile bad;
  ASSERT_TRUE(bad.open(path, pc::DosMode::read_text));
  bad.getc();
  ASSERT_TRUE(bad.error());

  power_on({});
  const pc::VideoState& v = machine->video();
  EXPECT_EQ(v.mode, 3);
  EXPECT_EQ(v.ch(3, 4), ' ');
  EXPECT_EQ(v.cursor_row, 0);
  EXPECT_EQ(v.cursor_col, 0);
  EXPECT_NE(pc::video_memory(pc::colour_segment), nullptr);
  EXPECT_EQ(con_attr(), 0x07);
  EXPECT_FALSE(key_ready());
  EXPECT_EQ(pc::speaker_divisor(), 0);
  EXPECT_EQ(rand_next(), fresh_random);
  dos_run_exit_routines();
  EXPECT_EQ(exit_routine_calls, 0);
  EXPECT_NE(dos_alloc(1000), nullptr);  // neither the old limit nor the old blocks remain
  pc::DosFile f;
  ASSERT_TRUE(f.open(path, pc::DosMode::read_text));
  EXPECT_EQ(f.getc(), 'a');
  EXPECT_FALSE(f.error());
}

// Switching off silences a tone still sounding and hands the front end the last screen, the
// one copy of it that outlives the machine.
TEST_F(MachineTest, SwitchingOffSilencesTheSpeakerAndHandsOverTheScreen) {
  struct Keeper : pc::Headless {
    void power_off(const pc::VideoState& video) override { last = video; }
    pc::VideoState last;
  };
  Keeper keeper;
  {
    machine.reset();
    pc::Machine own(keeper);
    bios_write_cell('K', 0x4F, 1);
    tone_on(440);
  }
  EXPECT_EQ(keeper.last.ch(0, 0), 'K');
  EXPECT_EQ(keeper.last.attr(0, 0), 0x4F);
  ASSERT_FALSE(keeper.tones().empty());
  EXPECT_EQ(keeper.tones().back().divisor, 0);
}

}  // namespace

namespace {

// Writes text at the cursor's row from column 0, byte for byte (a 0 byte as a NUL cell).
void show_row(std::uint8_t row, std::string_view text) {
  for (std::size_t col = 0; col < text.size(); ++col) {
    bios_set_cursor_pos(row, static_cast<std::uint8_t>(col));
    bios_write_cell(static_cast<std::uint8_t>(text[col]), 0x07, 1);
  }
}

// The headless front end answers a whole presentation's waits: a space at a prompt, the name
// when the new-data-file dialog asks (however its blanks are stored), and nothing past the
// last wait it was given.
TEST_F(MachineTest, EveryWaitIsAnsweredAsAReaderWould) {
  struct Case {
    const char* label;
    std::string_view row;
    std::string keys;  // read until the script runs out
  };
  const Case cases[] = {
      {"a prompt", "Press any key to continue... ", " "},
      {"the dialog", "Enter new data filename: ", "B\r"},
      {"the dialog with NUL blanks", std::string_view("new\0data\0filename", 17), "B\r"},
      {"another question", "new data file name ", " "},
  };
  kt::each_case(cases, [&](const Case& c) {
    power_on({});
    front->answer_every_wait("B\r", 1);
    show_row(7, c.row);
    std::string keys;
    EXPECT_THROW(for (;;) keys += static_cast<char>(key_read()), pc::NoKeysLeft);  // the second wait is not answered
    EXPECT_EQ(keys, c.keys);
  });
}

// A front end that keeps no tone log still sounds the speaker; only the log stays empty.
TEST_F(MachineTest, ToneLogCanBeTurnedOff) {
  front->log_tones(false);
  tone_on(440);
  EXPECT_NE(pc::speaker_divisor(), 0);
  EXPECT_TRUE(front->tones().empty());
  front->log_tones(true);
  tone_off();
  ASSERT_EQ(front->tones().size(), 1u);
  EXPECT_EQ(front->tones()[0].divisor, 0);
}

}  // namespace
