// What a terminal can do, read from its terminfo entry (ncurses' libtinfo) and copied out,
// so that the renderer and the tests work on plain strings and tinfo's state is not kept.
#pragma once

#include <string>
#include <vector>

#include "platform/frontend.h"

namespace pc {

// What the terminal's terminfo entry says it can do, read once at start.
struct TermCaps {
  std::string name;  // the terminal type
  // Strings: empty when the terminal has no such capability.
  std::string cup;    // cursor address (parameterised)
  std::string clear;  // home and clear the screen
  std::string sgr0;   // all attributes off
  std::string bold;
  std::string blink;
  std::string smul;   // underline on
  std::string setaf;  // foreground colour (parameterised)
  std::string setab;  // background colour (parameterised)
  std::string civis;  // cursor invisible
  std::string cnorm;  // cursor normal
  std::string cvvis;  // cursor very visible
  std::string ss;     // cursor style (DECSCUSR, parameterised)
  std::string se;     // cursor style back to the terminal's default
  std::string bel;
  std::string smam, rmam;              // automatic margins on / off
  std::string ich1;                    // insert one character
  std::string smir, rmir;              // insert mode on / off
  std::string ind;                     // scroll forward
  std::string rev;                     // reverse video
  std::string invis;                   // invisible text
  std::string ech;                     // erase characters from the cursor, which stays (parameterised)
  std::string el;                      // erase to the end of the line, the cursor staying
  std::string hpa;                     // cursor to a column of its row (parameterised)
  std::string cuf, cub;                // cursor right / left by a count (parameterised)
  std::string cuf1, cub1;              // cursor right / left by one
  std::string cr;                      // carriage return: to column 0
  std::string pad;                     // the pad character, empty: NUL
  int colors = 0;                      // number of colours, 0 or negative: none
  int entry_rows = 0, entry_cols = 0;  // the entry's size (a fallback when the tty does not tell)
  bool am = false;                     // automatic margins: writing the last column wraps
  bool xenl = false;                   // the wrap is delayed until the next character (no scroll at the corner)
  bool rgb = false;                    // direct colour (terminfo RGB or Tc)
  bool bce = false;                    // erasing fills with the current background colour
  bool xon = false;                    // the terminal uses XON/XOFF flow control: padding is not needed
  bool npc = false;                    // no pad character: a delay is time, not bytes
  int pb = 0;                          // the lowest line speed at which padding is needed, 0: never
  int baud = 0;                        // the line speed of the tty (bits per second), 0: not known
  // The unmodified keys the terminal sends, as its entry gives them (cursor keys, editing
  // keys, F1-F12, back-tab), for the key parser to know besides its own tables.
  struct KeyCap {
    std::string seq;
    pc::Key key;
  };
  std::vector<KeyCap> key_caps;
};

// Reads the terminfo entry of `term` (nullptr: $TERM). On failure returns false and sets error
// to a sentence that says why (unknown type, no database, a terminal without cursor addressing).
bool load_term_caps(const char* term, TermCaps& caps, std::string& error);

// A capability's bytes as tputs sends them: each "$<ms>" delay (with '*' per affected line and
// '/' for mandatory) is cut out; it becomes pad characters (one per 9 bits of line time) when it
// is mandatory, or when the terminal has no flow control, a padding speed (pb) and a line at
// least that fast. A due delay on a terminal without a pad character is added to delay_ms
// for the caller to wait, after the bytes are written.
std::string padded(const TermCaps& caps, const std::string& cap, int affected, int& delay_ms);
// The same, for a caller that has no time to wait (delays without a pad character drop).
std::string padded(const TermCaps& caps, const std::string& cap);

// Expands a parameterised capability (tparm).
std::string tparm1(const std::string& cap, int p1);
std::string tparm2(const std::string& cap, int p1, int p2);

}  // namespace pc
