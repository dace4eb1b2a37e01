// Attribute bytes to looks, and looks to plain ANSI.
#include "frontend/terminal/colours.h"

#include <algorithm>
#include <cmath>

namespace pc {

// Splits an attribute byte into a CellLook, then turns that look into flags for a terminal without
// colours or into one SGR string. cell_look picks the splitter by video mode; mono_terminal_look
// and ansi_sgr work from the look alone. No function here keeps state.
CellLook colour_look(std::uint8_t attr) {
  CellLook look;
  look.fg = attr & 0x0F;
  look.bg = (attr >> 4) & 0x07;
  look.blink = (attr & 0x80) != 0;
  return look;
}

CellLook mono_adapter_look(std::uint8_t attr) {
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  const std::uint8_t fg = attr & 0x07;
  const std::uint8_t bg = (attr >> 4) & 0x07;
  const std::uint8_t bright = attr & 0x08;
  if (fg == 0 && bg == 7) {  // reverse video: black on the green-grey
    look.fg = 0;
    look.bg = 7;
    return look;
  }
  // Has to follow the reverse test, since 70h has foreground 0 too.
  if (fg == 0 || (fg == 7 && bg == 7)) {  // nothing shows: the cell is black
    look.fg = 0;
    look.bg = 0;
    look.blink = false;
    return look;
  }
  // Attribute 09h gives 15 with underline: the brightness comes from bit 3, the underline from
  // foreground 1.
  look.fg = static_cast<std::uint8_t>(7 | bright);
  look.bg = 0;
  look.underline = fg == 1;
  return look;
}

CellLook cell_look(std::uint8_t attr, std::uint8_t video_mode) {
  return video_mode == 7 ? mono_adapter_look(attr) : colour_look(attr);
}

namespace {

// Brightness as the eye sees it (ITU-R BT.601 weights), on the CGA palette.
int luma(std::uint8_t colour) {
  const Rgb& c = cga_palette[colour & 15];
  return 299 * c.r + 587 * c.g + 114 * c.b;
}

}  // namespace

MonoLook mono_terminal_look(const CellLook& look) {
  MonoLook mono;
  if (look.fg == 0 && look.bg == 0) {
    mono.invisible = true;
    return mono;
  }
  // Strictly lighter, so equal colours are not reversed; black on light grey compares 170000 with
  // 0.
  mono.reverse = luma(look.bg) > luma(look.fg);
  mono.bold = (look.fg & 8) != 0;
  mono.underline = look.underline || ((look.fg & 7) == 1 && look.bg == 0);
  mono.blink = look.blink;
  return mono;
}

std::string ansi_sgr(const CellLook& look) {
  // Bright red on blue, 12 on 1, becomes ESC[0;91;44m.
  const int fg = bios_to_ansi[look.fg & 7];
  std::string code = "\x1b[0;" + std::to_string((look.fg & 8) != 0 ? 90 + fg : 30 + fg) + ";" +
      std::to_string(40 + bios_to_ansi[look.bg & 7]);
  if (look.underline) code += ";4";
  if (look.blink) code += ";5";
  return code + "m";
}

namespace {

// One sRGB channel (0-255) as linear light, 0 to 1.
double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint8_t colour) {
  const Rgb& c = cga_palette[colour & 15];
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

constexpr double least_readable_contrast = 2.5;

}  // namespace

double contrast_ratio(std::uint8_t fg, std::uint8_t bg) {
  const double a = luminance(fg), b = luminance(bg);
  // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool low_contrast(std::uint8_t attr) {
  const CellLook look = colour_look(attr);
  // Blue on black, 01h, comes to about 1.6 and is low; dark grey on black, 08h, to about 2.8 and
  // is not.
  return contrast_ratio(look.fg, look.bg) < least_readable_contrast;
}

}  // namespace pc
