// Attribute bytes to looks, and looks to plain ANSI.
#include "frontend/terminal/colours.h"

namespace pc {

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
  if (fg == 0 || (fg == 7 && bg == 7)) {  // nothing shows: the cell is black
    look.fg = 0;
    look.bg = 0;
    look.blink = false;
    return look;
  }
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
  mono.reverse = luma(look.bg) > luma(look.fg);
  mono.bold = (look.fg & 8) != 0;
  mono.underline = look.underline || ((look.fg & 7) == 1 && look.bg == 0);
  mono.blink = look.blink;
  return mono;
}

std::string ansi_sgr(const CellLook& look) {
  const int fg = bios_to_ansi[look.fg & 7];
  std::string code = "\x1b[0;" + std::to_string((look.fg & 8) != 0 ? 90 + fg : 30 + fg) + ";" +
      std::to_string(40 + bios_to_ansi[look.bg & 7]);
  if (look.underline) code += ";4";
  if (look.blink) code += ";5";
  return code + "m";
}

}  // namespace pc
