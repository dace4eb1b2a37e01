// Key codes: plain keys as themselves, extended keys through a table indexed by scan code.
#include "screen/keys.h"

#include <algorithm>
#include <iterator>

#include "platform/keyboard.h"

std::int16_t key_table[256]{};

namespace {

struct ScanCode {
  std::uint8_t scan;
  std::int16_t code;
};

constexpr ScanCode named_keys[] = {
    {15, 502},   // Shift-Tab
    {35, 510},   // Alt-H
    {71, 407},   // Home
    {72, 408},   // Up
    {73, 403},   // PgUp
    {75, 404},   // Left
    {77, 406},   // Right
    {79, 409},   // End
    {80, 402},   // Down
    {81, 401},   // PgDn
    {82, 500},   // Ins
    {83, 501},   // Del
    {117, 419},  // Ctrl-End
    {118, 411},  // Ctrl-PgDn
    {119, 417},  // Ctrl-Home
    {132, 413},  // Ctrl-PgUp
};

// F1-F10 plain, with Shift, Ctrl and Alt: the first scan code before F1 and the code base.
struct FunctionKeys {
  int scan_before_f1;
  int code_base;
};
constexpr FunctionKeys function_keys[] = {{58, 550}, {83, 560}, {93, 570}, {103, 580}};

}  // namespace

void init_key_table() {
  std::fill(std::begin(key_table), std::end(key_table), std::int16_t{0});
  for (const ScanCode& k : named_keys) key_table[k.scan] = k.code;
  for (const FunctionKeys& f : function_keys) {
    for (int n = 1; n <= 10; ++n) key_table[f.scan_before_f1 + n] = static_cast<std::int16_t>(f.code_base + n % 10);
  }
}

void keys_reset() { std::fill(std::begin(key_table), std::end(key_table), std::int16_t{0}); }

std::int16_t get_key() {
  const int first = key_read();
  if (first != 0) return static_cast<std::int16_t>(first);
  // An extended key: its scan code follows.
  const int scan = key_read();
  if (scan < 0 || scan >= 256) return 0;
  return key_table[scan];
}
