// HTML pages of the emulated screen: one span per cell, classes for the sixteen colours.
#include "frontend/picture/html.h"

#include <cstdio>

#include "frontend/terminal/colours.h"
#include "platform/cp437.h"

namespace pc {
namespace {

// A length in CSS pixels.
std::string px(int pixels) { return std::to_string(pixels) + "px"; }

// Seven characters and the closing NUL fill text exactly: red 170 alone gives "#aa0000".
std::string hex(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Goes through the input once, so the & of an entity it has added is not escaped again. UTF-8
// glyphs pass unchanged, as no byte of a multi-byte sequence equals one of the four characters.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The styles: the screen's box, a cell's box, a class per colour, blink and underline.
std::string style() {
  // Cells have a fixed width and clip what sticks out, so a glyph from a fallback font with
  // another width cannot shift the rest of its row.
  std::string css =
      "body{margin:0;background:#202020;color:#ddd;font-family:sans-serif}"
      "figure{margin:0 0 12px 0}"
      "figcaption{padding:4px 8px;font-size:13px}"
      "pre.notes{margin:8px;font-size:13px}"
      ".screen{width:" +
      px(html_cell_width * screen_cols) + ";height:" + px(html_cell_height * screen_rows) +
      ";overflow:hidden;background:#000;"
      "font:15px/" +
      px(html_cell_height) +
      " 'DejaVu Sans Mono','Liberation Mono',monospace;white-space:pre}"
      ".screen>div{height:" +
      px(html_cell_height) +
      ";overflow:hidden}"
      ".screen span{display:inline-block;width:" +
      px(html_cell_width) + ";height:" + px(html_cell_height) +
      ";overflow:hidden;vertical-align:top;text-align:center}"
      ".k{animation:kblink 1.07s step-end infinite}"
      "@keyframes kblink{50%{color:transparent}}"
      ".u{text-decoration:underline}";
  // The numbers match the classes screen_html writes. These colour rules come after .k, yet
  // blinking still works, because a running animation overrides an element's normal colour.
  for (int i = 0; i < 16; ++i) css += ".f" + std::to_string(i) + "{color:" + hex(cga_palette[i]) + "}";
  for (int i = 0; i < 8; ++i) css += ".b" + std::to_string(i) + "{background:" + hex(cga_palette[i]) + "}";
  return css;
}

// Builds each row as a div with one span per cell and puts no line breaks between the tags: under
// white-space:pre they would show as text.
std::string screen_html(const VideoState& video) {
  std::string out = "<div class=\"screen\">";
  for (int row = 0; row < screen_rows; ++row) {
    out += "<div>";
    for (int col = 0; col < screen_cols; ++col) {
      const CellLook look = cell_look(video.attr(row, col), video.mode);
      // Foreground 15 on background 1, blinking, gives class="f15 b1 k".
      out += "<span class=\"f" + std::to_string(look.fg) + " b" + std::to_string(look.bg) + (look.blink ? " k" : "") +
          (look.underline ? " u" : "") + "\">";
      const std::uint8_t ch = video.ch(row, col);
      out += ch == 0 ? std::string(" ") : escaped(cp437_utf8(ch));
      out += "</span>";
    }
    out += "</div>";
  }
  return out + "</div>";
}

}  // namespace

std::string html_page(const std::string& title, const std::vector<Captioned>& screens, const std::string& notes) {
  // Title, captions and notes are escaped here, while style and screen_html return finished markup
  // that must go in as it is.
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
      "</title>\n<style>" + style() + "</style>\n</head>\n<body>\n";
  for (const Captioned& screen : screens)
    out +=
        "<figure>" + screen_html(screen.video) + "<figcaption>" + escaped(screen.caption) + "</figcaption></figure>\n";
  if (!notes.empty()) out += "<pre class=\"notes\">" + escaped(notes) + "</pre>\n";
  return out + "</body>\n</html>\n";
}

}  // namespace pc
