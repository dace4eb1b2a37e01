// The renderer's pen: the colour sequences worked out once, and the attributes a cell needs,
// switched with as few bytes as the terminal's own strings allow.
#include "frontend/terminal/renderer.h"

namespace pc {

std::string Renderer::fg_bytes(int colour) {
  if (options_.monochrome) return "";
  const Rgb& rgb = cga_palette[static_cast<std::size_t>(colour)];
  if (options_.direct_colour)
    return "\x1b[38;2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
  if (caps_.colors >= 16) return cap(tparm1(caps_.setaf, ansi_index(static_cast<std::uint8_t>(colour))));
  if (caps_.colors >= 8) return cap(tparm1(caps_.setaf, ansi_index(static_cast<std::uint8_t>(colour & 7))));
  return "";
}

std::string Renderer::bg_bytes(int colour) {
  if (options_.monochrome) return "";
  const Rgb& rgb = cga_palette[static_cast<std::size_t>(colour)];
  if (options_.direct_colour)
    return "\x1b[48;2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
  if (caps_.colors >= 8) return cap(tparm1(caps_.setab, ansi_index(static_cast<std::uint8_t>(colour & 7))));
  return "";
}

// Whether the pen shows this look without a change.
bool Renderer::pen_shows(const Look& look) const {
  if (!pen_.known || pen_.reverse != look.reverse || pen_.underline != look.underline) return false;
  if (!options_.monochrome && pen_.bg != pen_colour(look.bg)) return false;
  if (look.fg == any_colour) return true;
  return pen_.bold == look.bold && pen_.blink == look.blink && pen_.invisible == look.invisible &&
      (options_.monochrome || pen_.fg == look.fg);
}

void Renderer::set_pen(const Look& look, std::string& out) {
  // A blank shows neither its foreground, nor bold, blink or invisibility: it keeps the pen's.
  const bool colour_fg = look.fg != any_colour;
  const bool bold = colour_fg ? look.bold : pen_.bold;
  const bool blink = colour_fg ? look.blink : pen_.blink;
  const bool invisible = colour_fg ? look.invisible : pen_.invisible;
  if (!pen_.known || (pen_.bold && !bold) || (pen_.blink && !blink) || (pen_.underline && !look.underline) ||
      (pen_.reverse && !look.reverse) || (pen_.invisible && !invisible) ||
      (look.bg == terminal_colour && pen_.bg != -1 && !options_.monochrome)) {  // only sgr0 brings it back
    out += cap(caps_.sgr0);
    pen_ = Pen{};
    pen_.known = true;
  }
  if (bold && !pen_.bold) out += cap(caps_.bold);
  if (blink && !pen_.blink) out += cap(caps_.blink);
  if (look.underline && !pen_.underline) out += cap(caps_.smul);
  if (look.reverse && !pen_.reverse) out += cap(caps_.rev);
  if (invisible && !pen_.invisible) out += cap(caps_.invis);
  pen_.bold = bold;
  pen_.blink = blink;
  pen_.underline = look.underline;
  pen_.reverse = look.reverse;
  pen_.invisible = invisible;
  if (options_.monochrome) return;
  if (colour_fg && pen_.fg != look.fg) {
    out += fg_[look.fg];
    pen_.fg = look.fg;
  }
  if (pen_.bg != pen_colour(look.bg)) {
    out += bg_[look.bg];
    pen_.bg = look.bg;
  }
}

}  // namespace pc
