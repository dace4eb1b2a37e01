// The renderer's pen: the colour sequences worked out once, and the attributes a cell needs,
// switched with as few bytes as the terminal's own strings allow.
#include "frontend/terminal/pen.h"

#include "frontend/terminal/colours.h"

namespace pc {

// The loop calls fg_bytes and bg_bytes, which read caps_ and both flags, so these must be set
// before it runs.
Pen::Pen(const TermCaps& caps, bool monochrome, bool direct_colour)
    : caps_(caps), monochrome_(monochrome), direct_colour_(direct_colour) {
  for (int colour = 0; colour < 16; ++colour) {
    fg_[static_cast<std::size_t>(colour)] = fg_bytes(colour);
    bg_[static_cast<std::size_t>(colour)] = bg_bytes(colour);
  }
}

std::string Pen::fg_bytes(int colour) const {
  if (monochrome_) return "";
  const Rgb& rgb = cga_palette[static_cast<std::size_t>(colour)];
  if (direct_colour_)
    return "\x1b[38;2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
  // With 16 colours the intensity bit stays in the index.
  if (caps_.colors >= 16) return padded(caps_, tparm1(caps_.setaf, ansi_index(static_cast<std::uint8_t>(colour))));
  // Eight colours leave no room for the intensity bit: 12 is sent as 12 & 7 = 4, and the renderer
  // asks for bold to make up for it.
  if (caps_.colors >= 8) return padded(caps_, tparm1(caps_.setaf, ansi_index(static_cast<std::uint8_t>(colour & 7))));
  return "";
}

std::string Pen::bg_bytes(int colour) const {
  if (monochrome_) return "";
  const Rgb& rgb = cga_palette[static_cast<std::size_t>(colour)];
  if (direct_colour_)
    return "\x1b[48;2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
  // Even a 16-colour terminal gets only the low three bits here, so background 9 goes out as 1;
  // direct colour alone keeps all sixteen.
  if (caps_.colors >= 8) return padded(caps_, tparm1(caps_.setab, ansi_index(static_cast<std::uint8_t>(colour & 7))));
  return "";
}

bool Pen::shows(const PenLook& look) const {
  if (!state_.known || state_.reverse != look.reverse || state_.underline != look.underline) return false;
  if (!monochrome_ && state_.bg != pen_colour(look.bg)) return false;
  // For a blank, background, underline and reverse settle it; the rest is not compared.
  if (look.fg == PenLook::any_colour) return true;
  return state_.bold == look.bold && state_.blink == look.blink && state_.invisible == look.invisible &&
      (monochrome_ || state_.fg == look.fg);
}

void Pen::set(const PenLook& look, std::string& out, int& delay_ms) {
  auto cap = [this, &delay_ms](const std::string& value) { return padded(caps_, value, 1, delay_ms); };
  // A blank shows neither its foreground, nor bold, blink or invisibility: it keeps the pen's.
  const bool colour_fg = look.fg != PenLook::any_colour;
  const bool bold = colour_fg ? look.bold : state_.bold;
  const bool blink = colour_fg ? look.blink : state_.blink;
  const bool invisible = colour_fg ? look.invisible : state_.invisible;
  // The attributes are switched off only by sgr0, which drops all of them and the colours too.
  if (!state_.known || (state_.bold && !bold) || (state_.blink && !blink) || (state_.underline && !look.underline) ||
      (state_.reverse && !look.reverse) || (state_.invisible && !invisible) ||
      (look.bg == PenLook::terminal_colour && state_.bg != -1 && !monochrome_)) {  // only sgr0 brings it back
    out += cap(caps_.sgr0);
    // Both colours fall back to -1, so the steps below send again whatever the look needs. Going
    // from bold 15 on 1 to plain 7 on 1 sends sgr0, then foreground 7 and background 1, though the
    // background did not change.
    state_ = State{};
    state_.known = true;
  }
  if (bold && !state_.bold) out += cap(caps_.bold);
  if (blink && !state_.blink) out += cap(caps_.blink);
  if (look.underline && !state_.underline) out += cap(caps_.smul);
  if (look.reverse && !state_.reverse) out += cap(caps_.rev);
  if (invisible && !state_.invisible) out += cap(caps_.invis);
  state_.bold = bold;
  state_.blink = blink;
  state_.underline = look.underline;
  state_.reverse = look.reverse;
  state_.invisible = invisible;
  if (monochrome_) return;
  // The colour_fg test also keeps any_colour (0xFF) from indexing the sixteen entries of fg_.
  if (colour_fg && state_.fg != look.fg) {
    out += fg_[look.fg];
    state_.fg = look.fg;
  }
  // terminal_colour never reaches bg_: it maps to -1, and state_.bg is -1 by now, either already
  // or through the reset above.
  if (state_.bg != pen_colour(look.bg)) {
    out += bg_[look.bg];
    state_.bg = look.bg;
  }
}

}  // namespace pc
