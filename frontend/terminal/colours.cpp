// Attribute bytes to looks.
#include "frontend/terminal/colours.h"

namespace pc {

CellLook colour_look(std::uint8_t attr) {
  CellLook look;
  look.fg = attr & 0x0F;
  look.bg = (attr >> 4) & 0x07;
  look.blink = (attr & 0x80) != 0;
  return look;
}

CellLook mono_look(std::uint8_t attr) {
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

}  // namespace pc
