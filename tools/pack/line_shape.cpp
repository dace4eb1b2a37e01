// What the encoder finds in one look at each byte of a source line, sixteen bytes at a time.
#include "tools/pack/line_shape.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace pack {
namespace {

constexpr std::uint64_t ones = ~std::uint64_t{0} / 255, lows = ones * 0x7F;

// The top bit of each byte of w that is c, and of no other byte.
std::uint64_t bytes_equal(std::uint64_t w, unsigned char c) {
  const std::uint64_t x = w ^ (ones * c);
  return ~(((x & lows) + lows) | x | lows);
}

// Sixteen bytes at once, in whatever vector registers the machine has (the compiler's vector
// types): what the encoder asks of a line's bytes is the same test of each of them.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Lanes16 = signed char __attribute__((vector_size(16)));  // all ones in a lane where a test held

struct Looks {
  Lanes16 faults{}, marks{}, runs{};
};

// The sixteen bytes from at, and the two after them, which finish a blank run begun among them.
[[gnu::always_inline]] inline void look_at_16(const char* at, Looks& looks) {
  Bytes16 bytes, next, after;
  std::memcpy(&bytes, at, sizeof bytes);
  std::memcpy(&next, at + 1, sizeof next);
  std::memcpy(&after, at + 2, sizeof after);
  looks.faults |= (bytes < 0x20) | (bytes > 0x7E);
  looks.marks |= (bytes == '^') | (bytes == '~');
  looks.runs |= (bytes == ' ') & (next == ' ') & (after == ' ');
}

bool any_lane(const Lanes16& lanes) {
  std::uint64_t half[2];
  std::memcpy(half, &lanes, sizeof half);
  return (half[0] | half[1]) != 0;
}

// What text's bytes are, sixteen at a time. The last of a long line are looked at again in the
// sixteen before its last two bytes, those two alone; a short line is looked at in a copy with
// letters after it, which change none of the answers.
}  // namespace

Encoder::LineShape shape_of(std::string_view text) {
  constexpr std::size_t block = sizeof(Bytes16), overlap = shortest_packed_run - 1;
  Looks looks;
  if (text.size() >= block + overlap) {
    for (std::size_t at = 0; at + block + overlap <= text.size(); at += block) look_at_16(text.data() + at, looks);
    look_at_16(text.data() + text.size() - block - overlap, looks);
    for (std::size_t at = text.size() - overlap; at < text.size(); ++at) {
      const char c = text[at];
      if (!plain_ascii(static_cast<unsigned char>(c))) looks.faults[0] = -1;
      if (c == '^' || c == '~') looks.marks[0] = -1;
    }
  } else {
    char rest[3 * block];
    std::memset(rest, 'A', sizeof rest);
    std::memcpy(rest, text.data(), text.size());
    look_at_16(rest, looks);
    look_at_16(rest + block, looks);
  }
  return {!any_lane(looks.faults), any_lane(looks.marks), any_lane(looks.runs)};
}

// The first of the next shortest_packed_run blanks in a row from at, or end when there are
// none: six places at a time, each the start of three blanks when it and the two bytes after
// it are blanks (the last bytes are made a word with letters after them).
const char* blank_run_at(const char* at, const char* end) {
  static_assert(shortest_packed_run == 3);
  constexpr std::ptrdiff_t starts = 8 - shortest_packed_run + 1;
  for (; end - at >= shortest_packed_run; at += starts) {
    std::uint64_t w = ones * 'A';
    if (end - at >= 8) std::memcpy(&w, at, 8);
    else std::memcpy(&w, at, static_cast<std::size_t>(end - at));
    const std::uint64_t blanks = bytes_equal(w, ' ');
    const std::uint64_t runs = blanks & (blanks >> 8) & (blanks >> 16);
    if (runs != 0) return at + std::countr_zero(runs) / 8;
  }
  return end;
}

}  // namespace pack
