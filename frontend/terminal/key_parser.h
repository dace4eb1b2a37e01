// Terminal input bytes to PC keys. A pure unit: it is fed byte strings and gives keys, and the
// front end tells it when the escape delay has passed without more bytes.
//
// Plain keys arrive as their bytes (Enter 13, Backspace 8 (DEL 127 too), Tab 9, Ctrl letters
// 1-26); UTF-8 characters as their code page 437 byte where it has one. Extended keys arrive
// as 0 and the PC's scan code: the cursor and editing keys, F1-F12, with Shift, Ctrl and Alt
// (xterm's CSI and SS3 forms with modifier parameters, the Linux console's and tmux's forms),
// Shift-Tab, and Alt with a letter, digit or punctuation key sent as ESC and that key.
// A lone ESC is the Escape key once the delay passes with nothing behind it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend.h"

namespace pc {

// Turns the terminal's input bytes into the PC's keys: escape sequences, UTF-8 or Latin-1
// characters, control keys.
class KeyParser {
 public:
  // utf8: input bytes from 80h up are UTF-8; otherwise each is one Latin-1 character.
  explicit KeyParser(bool utf8 = true) : utf8_(utf8) {}

  // A sequence the terminal's own description gives for a key (terminfo's kcuu1, kf1, ...):
  // it is recognised before the built-in forms.
  void add_sequence(std::string bytes, Key key);

  // Takes bytes from the terminal; the keys they complete are appended to keys.
  void feed(std::string_view bytes, std::vector<Key>& keys);
  // True while bytes are held that may begin a longer sequence (a lone ESC, half a character).
  bool pending() const { return !held_.empty(); }
  // The escape delay passed with no further byte: what is held is taken as it stands.
  void timeout(std::vector<Key>& keys);

 private:
  // What the bytes at the front make: complete (with the bytes used, perhaps no key: an
  // unknown sequence is dropped whole) or incomplete.
  struct Match {
    bool complete = false;
    std::size_t used = 0;
    bool has_key = false;
    Key key;
  };
  Match match(std::string_view bytes, bool final) const;
  Match match_escape(std::string_view bytes, bool final) const;
  Match match_text(std::string_view bytes, bool final) const;
  void drain(std::vector<Key>& keys, bool final);

  struct Extra {
    std::string bytes;
    Key key;
  };
  bool utf8_;
  std::vector<Extra> extras_;
  std::string held_;
};

}  // namespace pc
