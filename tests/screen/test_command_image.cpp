// Screen image files through ~RIF: whole screens into screen memory, and the failure message.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/cterp.h"
#include "screen/image.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_fixture.h"

namespace {

class ImageTest : public ScreenTest {
 protected:
  // Byte i of the test images: each cell with its own character and attribute.
  static std::uint8_t image_byte(std::size_t i) {
    return static_cast<std::uint8_t>(i % 2 == 0 ? 'A' + i / 2 % 26 : 1 + i / 2 % 200);
  }
  std::string image_file(const std::string& name, std::size_t n) {
    std::vector<char> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(image_byte(i));
    const std::string path = dir.path_of(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(n));
    return path;
  }
  static std::string message(const std::string& name) { return "  ~RIF[" + name + "]: ERROR READING IMAGE-FILE!!!  "; }

  kt::ScratchDir dir{"kestravo-rif"};
};

TEST_F(ImageTest, FullImageReplacesTheScreenAndNothingElse) {
  for (const std::size_t size : {std::size_t{4000}, std::size_t{4001}}) {
    SCOPED_TRACE(size);
    start({});
    const std::string path = image_file("screen.img", size);
    puts_exact("~WND[1,5,10,15,50]^g[2,3]");
    const WndoDesc before = *wsd;
    const int crow = cursor_row(), ccol = cursor_col();
    puts_exact("~RIF[" + path + "]");
    // Each cell of the file at its place, the bytes after the first 4000 ignored.
    std::array<std::uint8_t, pc::screen_bytes> expected{};
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = image_byte(i);
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(cursor_row(), crow);
    EXPECT_EQ(cursor_col(), ccol);
    puts_exact("x");  // the window's cursor is where it was
    EXPECT_EQ(ch(6, 12), 'x');
    EXPECT_EQ(wsd->top, before.top);
    EXPECT_EQ(wsd->attrib, before.attrib);
    EXPECT_EQ(get_curr_wid(), 1);
    EXPECT_EQ(front->key_waits(), 0);
  }
}

TEST_F(ImageTest, MonochromeImageGoesToMonochromeMemory) {
  start({.monochrome = true});
  const std::string path = image_file("mono.img", 4000);
  EXPECT_EQ(read_image_file(path.c_str()), 1);
  EXPECT_EQ(ch(25, 80), image_byte(3998));
}

TEST_F(ImageTest, ShortOrMissingFileShowsTheMessageInWindowZeroAndWaits) {
  const std::string short_file = image_file("short.img", 3999);
  const std::string missing = dir.path_of("none.img");
  for (const std::string& name : {short_file, missing}) {
    SCOPED_TRACE(name);
    start({});
    puts_exact("~WND[1,5,10,15,50]");
    fill_pattern();
    auto before = snapshot();
    front->add_keys("k");
    puts_exact("~RIF[" + name + "]x");
    EXPECT_EQ(front->key_waits(), 1);
    EXPECT_EQ(front->keys_left(), 0u);
    // After the line feed, the message from row 2 of window 0, in reverse video.
    const std::string text = message(name);
    EXPECT_EQ(screen_chars().substr(80, text.size()), text);
    EXPECT_EQ(attr(2, 1), 0x70);
    EXPECT_EQ(wndo_table[0].desc.v_state, 2);
    EXPECT_EQ(wndo_table[0].desc.attrib, 0x06);
    // The window current before is current again and takes the rest of the text.
    EXPECT_EQ(get_curr_wid(), 1);
    EXPECT_EQ(ch(5, 10), 'x');
    // Everything else on the screen is as it was.
    EXPECT_EQ(ch(1, 1), before[0]);
    EXPECT_EQ(ch(25, 80), before[3998]);
  }
}

TEST_F(ImageTest, FailureFromTheBaseWindowLeavesWindowZeroCurrent) {
  front->add_keys("k");
  puts_exact("^w[10,10,20,40]~RIF[]");
  EXPECT_EQ(get_curr_wid(), 0);
  EXPECT_EQ(screen_chars().substr(80, message("").size()), message(""));
}

TEST_F(ImageTest, OverlongNameTakes81CharactersAndDropsThe82nd) {
  std::string arg;
  for (int i = 0; i < 90; ++i) arg += static_cast<char>('a' + i % 26);
  front->add_keys("k");
  puts_exact("~RIF[" + arg + "]");
  const std::string all = screen_chars();
  const std::string shown = message(arg.substr(0, 81)) + arg.substr(82) + "] ";
  EXPECT_EQ(all.substr(80, shown.size()), shown);
}

}  // namespace
