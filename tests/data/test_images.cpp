// The canvas the screen images are drawn on: a cell off the screen is left alone, and text that
// runs past column 80 is cut there rather than wrapped onto the next row.
#include <gtest/gtest.h>

#include <string>

#include "data/images/canvas.h"

namespace {

// Row r of the canvas as its characters.
std::string row_text(int r) {
  std::string text;
  for (int c = 0; c < image::cols; ++c)
    text += static_cast<char>(image::cells()[static_cast<std::size_t>((r * 80 + c) * 2)]);
  return text;
}

TEST(ImageCanvas, PlacesOffTheScreenAreLeftAlone) {
  image::fill('.', 0x07);
  image::put(0, 80, 'X', 0x1F);
  image::put(24, 80, 'X', 0x1F);
  image::put(25, 0, 'X', 0x1F);
  image::put(-1, 5, 'X', 0x1F);
  image::put(3, -1, 'X', 0x1F);
  image::put(0, 79, 'Y', 0x1F);
  EXPECT_EQ(row_text(0), std::string(79, '.') + "Y");
  for (int r = 1; r < 25; ++r) EXPECT_EQ(row_text(r), std::string(80, '.')) << "row " << r;
  EXPECT_EQ(image::cells()[2 * 79 + 1], 0x1F);
  EXPECT_EQ(image::cells()[2 * 80 + 1], 0x07);
}

TEST(ImageCanvas, TextIsCutAtTheRightEdge) {
  image::fill('.', 0x07);
  image::text(3, 77, "abcdef", 0x1E);
  EXPECT_EQ(row_text(3), std::string(77, '.') + "abc");
  EXPECT_EQ(row_text(4), std::string(80, '.'));
}

}  // namespace
