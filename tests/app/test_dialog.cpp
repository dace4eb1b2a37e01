#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/dialog.h"
#include "frontend/headless/key_script.h"
#include "platform/video.h"
#include "tests/support/app_fixture.h"
#include "tests/support/table.h"

namespace {

// The dialog as a run meets it: the configuration read (data_file_name its 80-byte block),
// the screens at the first and the last key wait kept.
class DialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    read_config();
    front->on_key_wait = [this](const pc::VideoState& v) {
      if (!first_wait) first_wait = v;
      last_wait = v;
    };
  }

  void add_file(const std::string& name) const { write_file(name, "x\n"); }

  // "F01.DAY" to "F30.DAY": two digits, so that the names sort as their numbers do.
  static std::string numbered_file(int n) {
    std::string name = n < 10 ? "F0" : "F";
    name += std::to_string(n);
    name += ".DAY";
    return name;
  }

  void type(const std::string& script) {
    std::vector<pc::Key> keys;
    std::string error;
    ASSERT_TRUE(pc::parse_key_script(script, keys, error)) << error;
    front->add_keys(keys);
  }

  static std::string text_at(const pc::VideoState& v, int row, int col, int count) {
    std::string text;
    for (int c = col; c < col + count; ++c) text += static_cast<char>(v.ch(row, c));
    return text;
  }

  // Every cell its own character in 1Eh: what the dialog must give back.
  static void fill_screen() {
    for (int r = 0; r < pc::screen_rows; ++r) {
      for (int c = 0; c < pc::screen_cols; ++c) {
        bios_set_cursor_pos(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c));
        bios_write_cell(static_cast<std::uint8_t>('A' + (r + c) % 26), 0x1E, 1);
      }
    }
  }

  std::optional<pc::VideoState> first_wait, last_wait;
};

TEST_F(DialogTest, TypedNameIsUpperCasedCompletedAndStored) {
  struct Case {
    const char* script;
    const char* stored;
  };
  const Case cases[] = {
      {"latin\\r", "LATIN.DAY"},
      {"latin.day\\r", "LATIN.DAY"},
      {"A.DAYS\\r", "A.DAYS"},
      {"LATIN.TXT\\r", "LATIN.TXT.DAY"},
      {"\\r", ".DAY"},
      {"latin\\e", "LATIN.DAY"},
      {"laX\\x08tin\\r", "LATIN.DAY"},
      {"latinz<Del>\\r", "LATIN.DAY"},
      {"old\\x03latin\\r", "LATIN.DAY"},
      {"old\\x15latin\\r", "LATIN.DAY"},
      {"old\\x18latin\\r", "LATIN.DAY"},
      {"<F1>la\\ttin\\x01\\r", "LATIN.DAY"},
      {"words/Mix-9\\xe9\\r", "WORDS/MIX-9\xe9.DAY"},                                    // only a-z change
      {"abcdefghijklmnopqrstuvwxyz0123456789\\r", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012.DAY"},  // 29 typed at most
  };
  kt::each_case(cases, &Case::script, [&](const Case& c) {
    type(c.script);
    choose_data_file();
    EXPECT_STREQ(data_file_name, c.stored);
    EXPECT_EQ(config(), "20260105\r\n0\r\n0\r\n" + std::string(c.stored) + "\r\n");
    EXPECT_EQ(front->keys_left(), 0u);
  });
}

TEST_F(DialogTest, ShowsPromptAndListWindowsAndGivesTheScreenBack) {
  add_file("SAMPLE-A.DAY");
  add_file("LATIN.DAY");
  add_file("NOTES.TXT");
  std::filesystem::create_directory(dir / "OLD.DAY");
  fill_screen();
  bios_set_cursor_pos(12, 34);
  const pc::VideoState before = machine->video();
  type("Latin\\r");
  choose_data_file();

  ASSERT_TRUE(first_wait.has_value());
  const pc::VideoState& v = *first_wait;
  // The prompt window: rows 0-4, columns 0-63.
  EXPECT_EQ(text_at(v, 0, 0, 2), "\xC9\xCD");
  EXPECT_EQ(v.ch(0, 63), 0xBB);
  EXPECT_EQ(v.ch(4, 0), 0xC8);
  EXPECT_EQ(v.ch(4, 63), 0xBC);
  EXPECT_EQ(text_at(v, 1, 1, 62), " You have reached the end of the data file.  Please enter a   ");
  EXPECT_EQ(text_at(v, 2, 1, 62), " new data filename: " + std::string(42, ' '));
  EXPECT_EQ(text_at(v, 3, 1, 62), std::string(62, ' '));
  // The list window: rows 0-24, columns 64-79, titled, the data files in name order.
  EXPECT_EQ(text_at(v, 0, 64, 16),
            "\xC9\xCD\xCD"
            "Available"
            "\xCD\xCD\xCD\xBB");
  EXPECT_EQ(v.ch(24, 64), 0xC8);
  EXPECT_EQ(v.ch(24, 79), 0xBC);
  EXPECT_EQ(text_at(v, 1, 65, 14), " LATIN.DAY    ");
  EXPECT_EQ(text_at(v, 2, 65, 14), " SAMPLE-A.DAY ");
  EXPECT_EQ(text_at(v, 3, 65, 14), std::string(14, ' '));
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) ASSERT_EQ(v.attr(r, c), r <= 4 || c >= 64 ? 0x70 : 0x1E) << r << "," << c;
  }
  // A tall cursor behind the prompt.
  EXPECT_EQ(v.cursor_row, 2);
  EXPECT_EQ(v.cursor_col, 21);
  EXPECT_EQ(v.cursor_start, 1);
  EXPECT_EQ(v.cursor_end, 12);
  // The name as typed, before Enter closes the windows.
  EXPECT_EQ(text_at(*last_wait, 2, 1, 26), " new data filename: Latin ");
  EXPECT_EQ(last_wait->cursor_col, 26);

  // Afterwards: the screen and the cursor's place as before, the tall shape kept.
  EXPECT_EQ(machine->video().memory, before.memory);
  EXPECT_EQ(machine->video().cursor_row, 12);
  EXPECT_EQ(machine->video().cursor_col, 34);
  EXPECT_EQ(machine->video().cursor_start, 1);
  EXPECT_STREQ(data_file_name, "LATIN.DAY");
}

TEST_F(DialogTest, ListKeepsTheLastNamesInViewAndShowsOnlyItsFrameWhenEmpty) {
  type("a\\r");
  choose_data_file();
  ASSERT_TRUE(first_wait.has_value());
  for (int r = 1; r < 24; ++r) EXPECT_EQ(text_at(*first_wait, r, 65, 14), std::string(14, ' ')) << "row " << r;
  EXPECT_EQ(text_at(*first_wait, 0, 67, 9), "Available");

  for (int i = 1; i <= 30; ++i) add_file(numbered_file(i));
  first_wait.reset();
  type("a\\r");
  choose_data_file();
  // 30 names and a line feed after each in 23 rows: F09 to F30 on the first 22, the last blank.
  for (int r = 0; r < 22; ++r) {
    std::string expected = " ";
    expected += numbered_file(9 + r);
    expected.resize(14, ' ');
    EXPECT_EQ(text_at(*first_wait, 1 + r, 65, 14), expected) << "row " << r;
  }
  EXPECT_EQ(text_at(*first_wait, 23, 65, 14), std::string(14, ' '));
  EXPECT_EQ(first_wait->ch(24, 65), 0xCD);  // the frame's bottom row is untouched by the scrolling
}

TEST_F(DialogTest, LongProgramDirectoryStillFindsTheFiles) {
  const std::filesystem::path deep = dir / std::string(60, 'd') / std::string(60, 'e');
  std::filesystem::create_directories(deep);
  std::ofstream(deep / "DEEP.DAY") << "x\n";
  prog_dir = deep.string() + "/";
  cfg_path = prog_dir + "KESTRAVO.CFG";
  type("deep\\r");
  choose_data_file();
  EXPECT_EQ(text_at(*first_wait, 1, 65, 10), " DEEP.DAY ");
  EXPECT_STREQ(data_file_name, "DEEP.DAY");
  std::ifstream in(deep / "KESTRAVO.CFG", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "20260105\r\n0\r\n0\r\nDEEP.DAY\r\n");
}

}  // namespace
