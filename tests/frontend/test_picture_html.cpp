// HTML pages of the screen as text: what the markup's own characters become, in the title, in
// a cell, in a caption and in the notes, and the classes a cell's look gives it.
#include <gtest/gtest.h>

#include <string>

#include "frontend/picture/html.h"

namespace {

void put(pc::VideoState& v, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  v.memory[static_cast<std::size_t>((row * 80 + col) * 2)] = ch;
  v.memory[static_cast<std::size_t>((row * 80 + col) * 2 + 1)] = attr;
}

TEST(HtmlPage, MarkupCharactersAreEscapedWhereverTheyStand) {
  pc::VideoState v;
  for (int c = 0; c < 80; ++c) put(v, 0, c, ' ', 0x07);
  put(v, 0, 0, '<', 0x07);
  put(v, 0, 1, '>', 0x07);
  put(v, 0, 2, '&', 0x07);
  put(v, 0, 3, '"', 0x07);
  put(v, 0, 4, 'x', 0x9E);  // blinking yellow on blue
  const std::string page = pc::html_page("a<b", {{"c<d&e", v}}, "n>o");
  EXPECT_NE(page.find("<title>a&lt;b</title>"), std::string::npos);
  EXPECT_NE(page.find("<figcaption>c&lt;d&amp;e</figcaption>"), std::string::npos);
  EXPECT_NE(page.find("<pre class=\"notes\">n&gt;o</pre>"), std::string::npos);
  EXPECT_NE(page.find("<div><span class=\"f7 b0\">&lt;</span><span class=\"f7 b0\">&gt;</span>"
                      "<span class=\"f7 b0\">&amp;</span><span class=\"f7 b0\">&quot;</span>"
                      "<span class=\"f14 b1 k\">x</span><span class=\"f7 b0\"> </span>"),
            std::string::npos);
}

}  // namespace
