// The one UTF-8 decoder and encoder: what each kind of broken input takes, and that the two
// agree on every scalar value.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/utf8.h"
#include "tests/support/table.h"

namespace {

using Status = pc::Utf8Char::Status;

// One row of the decoding table: the input bytes, and the status, value and byte count expected
// from a single decode at their start.
struct DecodeCase {
  const char* name;
  std::string_view bytes;
  Status status;
  char32_t code_point;  // checked where the status carries one
  std::size_t used;
};

// A lead that can never start a scalar (C1, F5, FF) is malformed and takes one byte. A broken
// sequence takes just its good part: E2 95 before "a" uses 2, so the next decode starts at "a". A
// complete sequence with a forbidden value is not_scalar, takes its full length and still reports
// the value: E0 81 81 gives (1 << 6) | 1 = 41h, 'A'. The pairs around 800h and 10000h fix where
// overlong ends.
constexpr DecodeCase decode_cases[] = {
    {"ascii_and_no_further", "Ab", Status::ok, U'A', 1},
    {"two_bytes", "\xC3\xA9x", Status::ok, U'é', 2},
    {"three_bytes", "\xE2\x95\x94", Status::ok, U'╔', 3},
    {"four_bytes", "\xF0\x9F\x98\x80", Status::ok, U'😀', 4},
    {"the_last_scalar", "\xF4\x8F\xBF\xBF", Status::ok, U'\U0010FFFF', 4},
    {"a_lone_continuation",
     "\x80"
     "a",
     Status::malformed, 0, 1},
    {"overlong_two_byte_lead", "\xC1\x81", Status::malformed, 0, 1},
    {"lead_beyond_the_range", "\xF5\x80\x80\x80", Status::malformed, 0, 1},
    {"ff", "\xFF", Status::malformed, 0, 1},
    {"broken_after_the_lead",
     "\xC3"
     "a",
     Status::malformed, 0, 1},
    {"broken_after_one_continuation",
     "\xE2\x95"
     "a",
     Status::malformed, 0, 2},
    {"truncated_at_the_end", "\xF0\x9F\x98", Status::truncated, 0, 3},
    {"overlong_three_bytes", "\xE0\x81\x81", Status::not_scalar, U'A', 3},
    {"overlong_four_bytes", "\xF0\x80\x81\x81", Status::not_scalar, U'A', 4},
    {"the_last_overlong_three_bytes", "\xE0\x9F\xBF", Status::not_scalar, 0x7FF, 3},
    {"the_first_three_byte_scalar", "\xE0\xA0\x80", Status::ok, 0x800, 3},
    {"the_last_overlong_four_bytes", "\xF0\x8F\xBF\xBF", Status::not_scalar, 0xFFFF, 4},
    {"the_first_four_byte_scalar", "\xF0\x90\x80\x80", Status::ok, 0x10000, 4},
    {"a_surrogate", "\xED\xA0\x80", Status::not_scalar, 0xD800, 3},
    {"beyond_u10ffff", "\xF4\x90\x80\x80", Status::not_scalar, 0x110000, 4},
};

TEST(Utf8, DecodeTakesWhatEachCaseNeeds) {
  kt::each_case(decode_cases, [](const DecodeCase& c) {
    const pc::Utf8Char got = pc::utf8_decode(c.bytes);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.used, c.used);
    // For malformed and truncated input the table's 0 only fills the column, so the decoder's
    // code_point is not compared.
    if (c.status == Status::ok || c.status == Status::not_scalar) {
      EXPECT_EQ(got.code_point, c.code_point);
    }
  });
}

// Every scalar value encodes to its shortest form, which decodes back whole.
TEST(Utf8, EncodeAndDecodeAgreeOnEveryScalar) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not scalar values. The decoder answers not_scalar for them, which would fail
    // the round trip below.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const pc::Utf8Bytes bytes = pc::utf8_encode(cp);
    // The length is found by counting up to a zero byte, so the encoder's array must hold a zero
    // after the encoding, even after one of four bytes.
    const std::string_view text(bytes.data());
    // U+0000 encodes as a zero byte itself, which would count as length 0.
    const std::size_t length = cp == 0 ? 1 : text.size();
    const std::size_t want = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    // ASSERT ends the test at the first wrong value, where EXPECT could report over a million.
    ASSERT_EQ(length, want) << std::hex << static_cast<unsigned>(cp);
    const pc::Utf8Char got = pc::utf8_decode(std::string_view(bytes.data(), length));
    ASSERT_EQ(got.status, Status::ok) << std::hex << static_cast<unsigned>(cp);
    ASSERT_EQ(got.code_point, cp);
    ASSERT_EQ(got.used, length);
  }
}

}  // namespace
