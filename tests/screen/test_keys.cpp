// Key codes: plain keys as themselves, extended keys through the scan-code table.
#include <set>
#include <vector>

#include "platform/keyboard.h"
#include "screen/keys.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/table.h"

namespace {

using KeysTest = ScreenTest;

// One key press and the code get_key should give for it, first with the table empty, then after
// init_key_table. A plain key carries its character with scan code 0; an extended key carries
// character 0 and its scan code.
struct KeyCase {
  const char* label;
  pc::Key key;
  std::int16_t before_init, after_init;
};

// Ctrl-Left, Ctrl-Right and scan 255 stay 0 even with the table filled: a scan code without an
// entry reads as 0.
const std::vector<KeyCase> key_cases = {
    {"a", {'a', 0}, 'a', 'a'},      {"Enter", {13, 0}, 13, 13},     {"byte 255", {255, 0}, 255, 255},
    {"Home", {0, 71}, 0, 407},      {"PgUp", {0, 73}, 0, 403},      {"End", {0, 79}, 0, 409},
    {"PgDn", {0, 81}, 0, 401},      {"Shift-Tab", {0, 15}, 0, 502}, {"Ctrl-PgUp", {0, 132}, 0, 413},
    {"F1", {0, 59}, 0, 551},        {"F10", {0, 68}, 0, 550},       {"Shift-F1", {0, 84}, 0, 561},
    {"Ctrl-F10", {0, 103}, 0, 570}, {"Alt-F1", {0, 104}, 0, 581},   {"Alt-F10", {0, 113}, 0, 580},
    {"Ctrl-Left", {0, 115}, 0, 0},  {"Ctrl-Right", {0, 116}, 0, 0}, {"scan 255", {0, 255}, 0, 0},
};

// The empty-table pass must come first, since the filled table then stays for the second pass.
TEST_F(KeysTest, GetKeyConsumesTheWholeKeyBeforeAndAfterTheTable) {
  for (const bool filled : {false, true}) {
    if (filled) init_key_table();
    kt::each_case(key_cases, [&](const KeyCase& k) {
      front->add_key(k.key);
      // The 'z' queued behind the key shows up a leftover: an extended key whose scan code stayed
      // unread would put that in front of it.
      front->add_keys("z");
      EXPECT_EQ(get_key(), filled ? k.after_init : k.before_init);
      EXPECT_EQ(key_read(), 'z');  // the next key is untouched
      EXPECT_EQ(key_ready(), 0);
    });
  }
}

TEST_F(KeysTest, TableHoldsExactly56DistinctCodesAndResetEmptiesIt) {
  init_key_table();
  std::set<std::int16_t> codes;
  int filled = 0;
  // Counting entries and collecting them in a set separately exposes duplicates, which the set
  // would merge.
  for (const std::int16_t code : key_table) {
    if (code == 0) continue;
    ++filled;
    codes.insert(code);
    EXPECT_TRUE(code >= 401 && code <= 589) << code;
    EXPECT_NE(code, 405);
  }
  EXPECT_EQ(filled, 56);
  EXPECT_EQ(codes.size(), 56u);
  // Each Ctrl variant of Home, End, PgUp and PgDn is its plain key's code plus 10.
  EXPECT_EQ(key_table[119], key_table[71] + 10);
  // For example, scan code 79 gives 409, so 117 must give 419.
  EXPECT_EQ(key_table[117], key_table[79] + 10);
  EXPECT_EQ(key_table[132], key_table[73] + 10);
  EXPECT_EQ(key_table[118], key_table[81] + 10);

  screen_reset();
  for (const std::int16_t code : key_table) EXPECT_EQ(code, 0);
}

}  // namespace
