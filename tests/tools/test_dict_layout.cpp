// The house layout of an entry: what fits the pop-up's inside, and what the interpreter would
// take as markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/table.h"
#include "tools/dict/layout.h"

namespace {

int columns(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The columns a line takes on the screen: ^B, ^b, ^R and ^r none, ^^ and ~~ one each.
int shown_columns(const std::string& line) {
  int count = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if ((c == '^' || c == '~') && i + 1 < line.size()) {
      count += line[++i] == c;
      continue;
    }
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  return count;
}

std::string words(int count, const std::string& word) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + word;
  return text;
}

// What every layout must keep to: rows, columns on the screen, characters in the source line.
void expect_fits(const dict::Layout& layout, const std::string& what) {
  EXPECT_LE(layout.lines.size(), static_cast<std::size_t>(dict::entry_rows)) << what;
  for (const std::string& line : layout.lines) {
    EXPECT_LE(columns(line), dict::source_line_max) << what << ": " << line;
    EXPECT_LE(shown_columns(line), 1 + dict::text_columns) << what << ": " << line;
    if (!line.empty()) {
      EXPECT_EQ(line[0], ' ') << what << ": " << line;
    }
  }
}

TEST(Layout, HouseLayoutOfASmallEntry) {
  const dict::Entry entry{"été", "ete", "noun, masculine", {{"", "summer"}, {"verb", "to be"}}, "L'été est chaud."};
  const dict::Layout layout = dict::layout_entry(entry);
  const std::vector<std::string> expected = {
      " ^Bété^b   ete   ^Rnoun, masculine^r", "", " 1. summer", " 2. (verb) to be", "",
      " ^BExample^b   L'été est chaud."};
  EXPECT_EQ(layout.lines, expected);
  EXPECT_TRUE(layout.complete);
  EXPECT_FALSE(layout.first_sense_cut);
}

TEST(Layout, LongTextWrapsUnderItsNumberAndFits) {
  const dict::Entry entry{"zorble", "", "noun", {{"", words(40, "wrapping")}, {"", "second"}}, words(30, "example")};
  const dict::Layout layout = dict::layout_entry(entry);
  expect_fits(layout, "wrapped");
  ASSERT_GE(layout.lines.size(), 5u);
  EXPECT_EQ(layout.lines[2].substr(0, 12), " 1. wrapping");
  EXPECT_EQ(layout.lines[3].substr(0, 13), "    wrapping ");  // under the text, not the number
  EXPECT_NE(std::find(layout.lines.begin(), layout.lines.end(), " 2. second"), layout.lines.end());
  for (const std::string& line : layout.lines) EXPECT_FALSE(line.ends_with(' ')) << line;
}

TEST(Layout, WhatDoesNotFitIsLeftOutOrCut) {
  struct Case {
    const char* what;
    dict::Entry entry;
    bool complete, first_cut;
  };
  const std::string endless = words(400, "on");
  const Case cases[] = {
      {"many senses", {"w", "", "", std::vector<dict::Sense>(30, {"", words(12, "sense")}), ""}, false, false},
      {"a first sense longer than the window", {"w", "", "", {{"", endless}}, "an example"}, false, true},
      {"a long example", {"w", "", "", {{"", "short"}}, words(200, "ex")}, false, false},
      {"a word wider than a line", {"w", "", "", {{"", std::string(200, 'x')}}, ""}, true, false},
      {"a long pronunciation", {"w", words(30, "pro"), "noun", {{"", "sense"}}, ""}, true, false},
      {"a long headword", {words(40, "head"), "p", words(10, "pos"), {{"", "sense"}}, ""}, true, false},
      {"a headword of one word wider than the line",
       {std::string(100, 'h'), "", "noun", {{"", "sense"}}, ""},
       true,
       false},
  };
  kt::each_case(cases, [&](const Case& c) {
    const dict::Layout layout = dict::layout_entry(c.entry);
    expect_fits(layout, c.what);
    EXPECT_EQ(layout.complete, c.complete) << c.what;
    EXPECT_EQ(layout.first_sense_cut, c.first_cut) << c.what;
  });
  // A first sense of several sentences keeps those that fit, whole.
  const dict::Layout sentences = dict::layout_entry({"w", "", "", {{"", "One short sentence. " + endless + "."}}, ""});
  EXPECT_EQ(sentences.lines, (std::vector<std::string>{" ^Bw^b", "", " One short sentence."}));
  EXPECT_FALSE(sentences.complete);
  EXPECT_FALSE(sentences.first_sense_cut);
  const dict::Layout cut = dict::layout_entry(cases[1].entry);
  EXPECT_EQ(cut.lines.size(), static_cast<std::size_t>(dict::entry_rows));
  EXPECT_TRUE(cut.lines.back().ends_with(" ..."));
  EXPECT_EQ(dict::layout_entry(cases[4].entry).lines[0], " ^Bw^b   ^Rnoun^r");  // the pronunciation goes first
  // No room is left for the part of speech: it goes whole.
  EXPECT_EQ(dict::layout_entry(cases[6].entry).lines[0], " ^B" + std::string(67, 'h') + "^b");
}

TEST(Layout, MarkupCharactersAreDoubled) {
  EXPECT_EQ(dict::escape_markup("a^b ~ACT[1] 50%"), "a^^b ~~ACT[1] 50%");
  const dict::Entry entry{"x^y", "", "", {{"", "~CLS[1] " + std::string(74, '^')}}, ""};
  const dict::Layout layout = dict::layout_entry(entry);
  EXPECT_EQ(layout.lines[0], " ^Bx^^y^b");
  EXPECT_EQ(layout.lines[2], " ~~CLS[1]");
  expect_fits(layout, "markup");
  EXPECT_EQ(columns(dict::cut_to("alpha beta gamma", 12)), 10);
}

// A '~' or '^' takes two characters of the source line once doubled: a line full to the last
// column with one in it must still fit, wherever the wrap falls (a URL with "/~user" in an
// example, a headword with "^" in it, a word wider than the line).
TEST(Layout, DoubledMarkupNeverPushesALinePastTheSourceLimit) {
  for (int before = 50; before <= 80; ++before) {
    const std::string url =
        "(http://www.example.org/" + std::string(static_cast<std::size_t>(before) - 24, 'p') + "~walker/gaits.htm)";
    const std::string wide = std::string(static_cast<std::size_t>(before), 'w') + "~^~^" + std::string(90, 'v');
    const dict::Entry entries[] = {
        {"pronk", "", "verb", {{"", "to leap " + url}}, "they leap " + url},
        {"w", "", "", {{"", wide}}, wide},
        {std::string(static_cast<std::size_t>(before) - 20, 'h') + "^~", "p", "noun", {{"", "sense"}}, ""},
    };
    for (const dict::Entry& entry : entries) expect_fits(dict::layout_entry(entry), entry.senses[0].text);
  }
  // A doubled pair is never split by a cut: the next line starts with the whole "~~".
  const dict::Layout split = dict::layout_entry({"w", "", "", {{"", std::string(74, 'a') + "~b"}}, ""});
  ASSERT_GE(split.lines.size(), 4u);
  EXPECT_EQ(split.lines[2], " " + std::string(74, 'a'));
  EXPECT_EQ(split.lines[3], " ~~b");
}

}  // namespace
