// The emulated screen as a self-contained HTML page: every cell in its real colours (blink as
// a CSS animation), the glyphs of code page 437 as UTF-8 text that can be selected and copied.
#pragma once

#include <string>
#include <vector>

#include "platform/video.h"

namespace pc {

// Cell geometry of the page, the VGA's: each cell 9 x 16 CSS pixels, the screen 720 x 400.
inline constexpr int html_cell_width = 9;
inline constexpr int html_cell_height = 16;

// One screen of a page and the caption under it.
struct Captioned {
  std::string caption;
  VideoState video;
};

// A whole HTML5 page with the screens one below the other, the first at the page's top-left
// corner, each followed by its caption; then the notes (preformatted text), when not empty.
// No file, font or script is fetched: the styles are in the page.
std::string html_page(const std::string& title, const std::vector<Captioned>& screens, const std::string& notes);

}  // namespace pc
