// The renderer's pen: the terminal's current attributes and colours, and the bytes that switch
// them to the look a cell needs, with the colour sequences worked out once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/terminal/term_caps.h"

namespace pc {

// What the terminal is asked to show for a cell: colours in the PC's numbers and the
// attributes the terminal has for it.
struct PenLook {
  static constexpr std::uint8_t any_colour = 0xFF;       // a blank's foreground: it does not show
  static constexpr std::uint8_t terminal_colour = 0xFE;  // a background: the terminal's own

  // fg any_colour: a blank, whose foreground, bold, blink and invisibility do not show.
  std::uint8_t fg = 7, bg = 0;
  bool bold = false, blink = false, underline = false, reverse = false, invisible = false;
  friend bool operator==(const PenLook&, const PenLook&) = default;
};

// The attributes the terminal draws with, as far as the bytes sent so far tell.
class Pen {
 public:
  // Works out the sixteen colours' sequences for this terminal: the exact CGA palette as 24-bit
  // colour (direct_colour), the entry's setaf and setab, or none (monochrome, or an entry
  // without colours). Their delays on a terminal without a pad character are not waited.
  Pen(const TermCaps& caps, bool monochrome, bool direct_colour);

  // The terminal's attributes are no longer known (at start, after a clear or a resume): the
  // next set starts with sgr0.
  void forget() { state_ = State{}; }
  // Whether the terminal draws this look already, so that no byte need be sent; false while
  // the attributes are not known.
  bool shows(const PenLook& look) const;
  // Appends to out the bytes that switch the terminal to this look (sgr0 first where an
  // attribute must go off, or the terminal's own background come back), each padded as tputs
  // pads it, adding to delay_ms the delays a terminal without a pad character must wait.
  // Sends nothing where the terminal shows the look already.
  void set(const PenLook& look, std::string& out, int& delay_ms);

 private:
  // What the pen knows of the terminal's attributes.
  struct State {
    bool known = false;  // false: after sgr0 or at start, colours are the terminal's own
    bool bold = false, blink = false, underline = false, reverse = false, invisible = false;
    int fg = -1, bg = -1;
  };

  // A colour's sequence for the foreground or the background; empty where the terminal has none.
  std::string fg_bytes(int colour) const;
  std::string bg_bytes(int colour) const;
  // A look's background as the pen keeps it: -1 for the terminal's own.
  static int pen_colour(std::uint8_t colour) { return colour == PenLook::terminal_colour ? -1 : colour; }

  TermCaps caps_;
  bool monochrome_, direct_colour_;
  std::array<std::string, 16> fg_, bg_;  // the colours' sequences, worked out once
  State state_;
};

}  // namespace pc
