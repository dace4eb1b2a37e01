// The key parser: the sequences xterm, the Linux console and tmux send, to the PC's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/terminal/key_parser.h"
#include "frontend/terminal/term_caps.h"
#include "tests/support/table.h"

namespace {

using pc::Key;

Key ext(std::uint8_t scan) { return Key{0, scan}; }
Key ch(std::uint8_t c) { return Key{c, 0}; }

struct Case {
  const char* bytes;
  std::vector<Key> keys;
};

// Feeds whole, then byte by byte (as a slow line delivers it), then ends with the escape delay.
std::vector<Key> parse(const std::string& bytes, bool bytewise) {
  pc::KeyParser parser;
  std::vector<Key> keys;
  if (bytewise) {
    for (const char b : bytes) parser.feed(std::string_view(&b, 1), keys);
  } else {
    parser.feed(bytes, keys);
  }
  parser.timeout(keys);
  return keys;
}

// A case's bytes as a failure shows them, the escape as \e.
std::string shown_bytes(const Case& c) {
  std::string shown;
  for (const char b : std::string(c.bytes)) shown += b == '\x1b' ? std::string("\\e") : std::string(1, b);
  return shown;
}

void check(const std::vector<Case>& cases, const char* terminal) {
  kt::each_case(cases, shown_bytes, [&](const Case& c) {
    for (const bool bytewise : {false, true})
      EXPECT_EQ(parse(c.bytes, bytewise), c.keys)
          << terminal << ": " << shown_bytes(c) << (bytewise ? " (byte by byte)" : "");
  });
}

TEST(KeyParser, PlainKeys) {
  check({{"a", {ch('a')}},
         {"\r", {ch(13)}},
         {"\x7f", {ch(8)}},
         {"\b", {ch(8)}},
         {"\t", {ch(9)}},
         {"\x03", {ch(3)}},  // Ctrl-C is a key
         {"\x01\x1a", {ch(1), ch(26)}},
         {std::string("\0", 1).c_str(), {}},  // (a C string cannot hold NUL; see below)
         {"\x1b", {ch(27)}},
         {"\x1b\x1b", {ch(27), ch(27)}}},
        "any");
  EXPECT_EQ(parse(std::string("\0", 1), false), std::vector<Key>{ext(3)}) << "Ctrl-@ as the PC gives it";
}

TEST(KeyParser, Xterm) {
  check({{"\x1b[A", {ext(72)}},
         {"\x1bOA", {ext(72)}},
         {"\x1b[B", {ext(80)}},
         {"\x1b[C", {ext(77)}},
         {"\x1b[D", {ext(75)}},
         {"\x1b[H", {ext(71)}},
         {"\x1b[F", {ext(79)}},
         {"\x1bOH", {ext(71)}},
         {"\x1bOF", {ext(79)}},
         {"\x1b[2~", {ext(82)}},
         {"\x1b[3~", {ext(83)}},
         {"\x1b[5~", {ext(73)}},
         {"\x1b[6~", {ext(81)}},
         {"\x1bOP", {ext(59)}},
         {"\x1bOS", {ext(62)}},
         {"\x1b[15~", {ext(63)}},
         {"\x1b[21~", {ext(68)}},
         {"\x1b[23~", {ext(133)}},
         {"\x1b[24~", {ext(134)}},
         {"\x1b[Z", {ext(15)}},
         {"\x1b[1;2P", {ext(84)}},
         {"\x1b[1;5P", {ext(94)}},
         {"\x1b[1;3P", {ext(104)}},
         {"\x1b[21;2~", {ext(93)}},
         {"\x1b[21;5~", {ext(103)}},
         {"\x1b[21;3~", {ext(113)}},
         {"\x1b[15;2~", {ext(88)}},
         {"\x1b[1;5D", {ext(115)}},
         {"\x1b[1;5C", {ext(116)}},
         {"\x1b[1;5H", {ext(119)}},
         {"\x1b[1;5F", {ext(117)}},
         {"\x1b[5;5~", {ext(132)}},
         {"\x1b[6;5~", {ext(118)}},
         {"\x1b[1;3A", {ext(152)}},
         {"\x1b[1;2A", {ext(72)}},
         {"\x1b[1;7A", {ext(152)}},  // Ctrl-Alt: Alt first, as the BIOS looks at it first
         {"\x1b[<0;10;5M", {}},      // a mouse report nobody asked for: dropped
         {"\x1b[I", {}}},            // focus in: dropped
        "xterm");
}

TEST(KeyParser, LinuxConsole) {
  check({{"\x1b[[A", {ext(59)}},
         {"\x1b[[E", {ext(63)}},
         {"\x1b[17~", {ext(64)}},
         {"\x1b[1~", {ext(71)}},
         {"\x1b[4~", {ext(79)}},
         {"\x1b[25~", {ext(86)}},  // Shift-F3: the console's F13
         {"\x1b[34~", {ext(93)}},  // Shift-F10
         {"\x1b[A", {ext(72)}},
         {"\x1b"
          "a",
          {ext(30)}},  // Alt-A as ESC a
         {"\x1bM", {ext(50)}},
         {"\x1bq", {ext(16)}},
         {"\x1b"
          "1",
          {ext(120)}},
         {"\x1b\x7f", {ext(14)}}},
        "linux");
}

TEST(KeyParser, Tmux) {
  check({{"\x1b[1~", {ext(71)}},
         {"\x1b[4~", {ext(79)}},
         {"\x1bOA", {ext(72)}},
         {"\x1b[1;5A", {ext(141)}},
         {"\x1b[1;5B", {ext(145)}},
         {"\x1b\x1b[A", {ext(152)}},  // Alt-Up, ESC-prefixed
         {"\x1b\x1bOB", {ext(160)}},
         {"\x1b[3;5~", {ext(147)}},
         {"\x1b[2;3~", {ext(162)}},
         {"\x1bOQ", {ext(60)}}},
        "tmux");
}

TEST(KeyParser, EscapeAloneWaitsForTheDelay) {
  pc::KeyParser parser;
  std::vector<Key> keys;
  parser.feed("\x1b", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(parser.pending());
  parser.feed("[", keys);
  EXPECT_TRUE(parser.pending());
  parser.feed("1;5", keys);
  EXPECT_TRUE(keys.empty());
  parser.feed("C", keys);
  EXPECT_EQ(keys, std::vector<Key>{ext(116)});
  EXPECT_FALSE(parser.pending());
  keys.clear();
  parser.feed("x\x1b", keys);
  EXPECT_EQ(keys, std::vector<Key>{ch('x')});
  parser.timeout(keys);
  EXPECT_EQ(keys, (std::vector<Key>{ch('x'), ch(27)}));
  EXPECT_FALSE(parser.pending());
  keys.clear();
  parser.feed("\x1bO", keys);  // the delay ends after ESC O: that was Alt-O
  parser.timeout(keys);
  EXPECT_EQ(keys, std::vector<Key>{ext(24)});
}

TEST(KeyParser, Utf8ToCodePage437) {
  check({{"\xc3\xa9", {ch(0x82)}},      // é
         {"\xe2\x95\x94", {ch(0xC9)}},  // ╔
         {"\xc3\x9c"
          "x",
          {ch(0x9A), ch('x')}},     // Ü
         {"\xf0\x9f\x98\x80", {}},  // an emoji: no such character on the PC
         {"\x80"
          "a",
          {ch('a')}},  // a stray continuation byte is dropped
         {"\xc3"
          "a",
          {ch('a')}}},  // a broken character too
        "UTF-8");
  pc::KeyParser latin1(false);
  std::vector<Key> keys;
  latin1.feed("\xe9", keys);
  EXPECT_EQ(keys, std::vector<Key>{ch(0x82)});
}

// The tables know every key the terminfo entries of these terminals describe.
TEST(KeyParser, KnowsTheKeysTerminfoDescribes) {
  const std::string terms[] = {"xterm", "xterm-256color", "linux", "tmux", "tmux-256color", "screen", "rxvt-unicode"};
  kt::each_case(terms, [](const std::string& term) {
    pc::TermCaps caps;
    std::string error;
    ASSERT_TRUE(pc::load_term_caps(term.c_str(), caps, error)) << term << ": " << error;
    EXPECT_GE(caps.key_caps.size(), 10u) << term;
    for (const auto& k : caps.key_caps) {
      EXPECT_EQ(parse(k.seq, false), std::vector<Key>{k.key}) << term;
    }
  });
}

TEST(KeyParser, TerminfoSequencesComeFirst) {
  pc::KeyParser parser;
  parser.add_sequence("\x1b[200q", ext(59));
  std::vector<Key> keys;
  parser.feed("\x1b[200q\x1b[A", keys);
  EXPECT_EQ(keys, (std::vector<Key>{ext(59), ext(72)}));
}

}  // namespace
