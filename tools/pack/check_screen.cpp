// kestravo-pack check: what the screen shows while an entry is presented, told by the screen
// manager's watcher (screen/watch.h) and said at the source character that caused it: text
// over a frame, over the title window or over a window opened later, text overwritten before
// the screen was ever shown, a tab or a cursor that cannot go where it is sent, an indent
// past the window, a pop-up closed out of order, and colours too close to read.
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/terminal/colours.h"
#include "platform/text.h"
#include "platform/video.h"
#include "screen/cterp.h"
#include "screen/cterp_args.h"
#include "screen/cterp_ctrl.h"
#include "screen/output.h"
#include "screen/popup.h"
#include "screen/window.h"
#include "tools/pack/internal.h"

namespace pack {
namespace {

constexpr int title_rows = 4;  // the title window, frame included, on screen rows 1-4
constexpr std::uint8_t blank = ' ';

constexpr const char* colour_names[16] = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};

std::string hex_attr(std::uint8_t attr) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", attr);
  return text;
}

bool inside(const WndoDesc& w, int row, int col) {
  return row + 1 >= w.orig_top && row + 1 <= w.orig_bottom && col + 1 >= w.orig_left && col + 1 <= w.orig_right;
}

bool on_edge(const WndoDesc& w, int row, int col) {
  return inside(w, row, col) &&
      (row + 1 == w.orig_top || row + 1 == w.orig_bottom || col + 1 == w.orig_left || col + 1 == w.orig_right);
}

}  // namespace

void ScreenCheck::begin_entry() {
  // The windows open so far (window 0, the whole screen, and the pop-up) in the order of
  // their slots, which is the order they were opened in.
  next_open_ = 1;
  for (std::int16_t n = 0; n < wndo_slots; ++n) opened_at_[n] = wndo_table[n].free ? 0 : next_open_++;
  pending_.fill(Pending{});
  first_row_wraps_ = wrap_counts.to_first_row;
  const std::uint8_t* memory = pc::video_memory(video_segment);
  if (memory != nullptr) std::copy(memory, memory + title_.size(), title_.begin());
}

void ScreenCheck::begin_line(std::size_t index, bool text, bool closing) {
  line_ = static_cast<int>(index) + 1;
  column_ = 1;
  text_line_ = text;
  closing_ = closing;
  indent_ = cterp_indent;
}

void ScreenCheck::end_line() { look_back(); }

void ScreenCheck::say(Kind kind, std::string message) { say_at(line_, column_, kind, std::move(message)); }

void ScreenCheck::say_at(int line, int column, Kind kind, std::string message) {
  const auto said = std::make_pair(line, kind);
  if (said_.contains(said)) return;  // one of a kind a line: the first place says it
  said_.insert(said);
  findings_.push_back({line, column, Severity::warning, std::move(message)});
}

// What the step just done changed: an indent that no row of the window can start at.
void ScreenCheck::look_back() {
  if (cterp_indent == indent_) return;
  indent_ = cterp_indent;
  const std::string what = "~IND[" + std::to_string(cterp_indent) + "] is ";
  const std::string runs_on = ": no row can start there, so every line runs on in the same row; give an indent ";
  if (cterp_indent + 1 > wsd->max_col)
    say_at(line_, step_column_, Kind::indent,
           what + "past the window's last column (" + std::to_string(wsd->max_col) + ")" + runs_on + "below " +
               std::to_string(wsd->max_col));
  else if (cterp_indent < 0)
    say_at(line_, step_column_, Kind::indent,
           what + "before the window's first column" + runs_on + "from 0 to " + std::to_string(wsd->max_col - 1));
}

void ScreenCheck::interpreting(const char* text, const char* pos) {
  look_back();
  if (text_line_) column_ = std::max(1, static_cast<int>(pos - text));
  step_column_ = column_;
  if (pos[0] == '~' && pos[1] != '\0' && pos[2] != '\0' && pos[3] != '\0') {
    command_ = std::string("~") + pos[1] + pos[2] + pos[3];
    pc::upper_case(command_.data());
  } else {
    command_ = "text";  // painted by something other than a command: say it as text
  }
  if (command_ == "~TIT" && pos[4] == '[') judge_title(pos + 5);
  if ((command_ == "~ACT" || command_ == "~CLS") && pos[4] == '[') judge_closed(pos + 3);
  if (*pos == '\t') {
    if (tab_stop(wsd->col) > wsd->max_col)
      say(Kind::tab,
          "this tab would go past the window's last column (" + std::to_string(wsd->max_col) +
              "), so it does nothing: the text goes on where it stands; use blanks, or a tab earlier in "
              "the row");
  } else if (pos[0] == '^' && pos[1] == 'g') {
    const char* args = pos + 1;  // read as the code reads them, from a copy of the position
    std::int16_t r = -1, c = -1;
    if (cterp_int_args(args, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr) && r != -1 && c != -1 &&
        (r < 1 || r > wsd->max_row || c < 1 || c > wsd->max_col))
      say(Kind::cursor,
          "^g[" + std::to_string(r) + "," + std::to_string(c) + "] is outside the window (" +
              std::to_string(wsd->max_row) + " rows of " + std::to_string(wsd->max_col) +
              " columns): the cursor stays where it is; give a row and a column inside it");
  }
}

void ScreenCheck::text_char(std::uint8_t ch) {
  const int row = wsd->top + wsd->row - 2, col = wsd->left + wsd->col - 2;
  const auto attr = static_cast<std::uint8_t>(wsd->attrib & 0xFF);
  if (row < 0 || row >= pc::screen_rows || col < 0 || col >= pc::screen_cols) return;
  // A text that a command prints itself (its error message, a title on a frame) goes where the
  // program puts it: only the author's own text is judged.
  if (cterp_depth() > 1) return;
  if (ch != blank) judge_contrast(attr, "");
  over_other_windows(row, col);
  const std::uint8_t* memory = pc::video_memory(video_segment);
  const std::size_t cell = static_cast<std::size_t>(row * pc::screen_cols + col);
  Pending& earlier = pending_[cell];
  // Text written over text that went back to the window's first row is said once, as the
  // entry being taller than its window.
  if (memory != nullptr && earlier.line != 0 && (memory[cell * 2] != ch || memory[cell * 2 + 1] != attr) &&
      wrap_counts.to_first_row == first_row_wraps_)
    lost(earlier);
  earlier = ch != blank ? Pending{line_, column_, ch} : Pending{};
}

// A title is put on the frame's top row only when it fits the window's width; a longer one is
// written where the cursor stands, over the window's own text.
void ScreenCheck::judge_title(const char* title) {
  const char* close = std::strchr(title, ']');
  if (close == nullptr || close - title <= wsd->max_col) return;
  say(Kind::title,
      "~TIT's title has " + std::to_string(close - title) + " characters, more than the window's " +
          std::to_string(wsd->max_col) +
          " columns: it is not put on the frame but written where the cursor stands, over the window; "
          "shorten it to " +
          std::to_string(wsd->max_col) + " characters");
}

// ~ACT or ~CLS of a Window-ID whose window is closed: it does nothing (or, once another window
// has taken its slot, reaches that one). args is where the command's list is read from.
void ScreenCheck::judge_closed(const char* args) {
  std::int16_t id = -1;
  if (!cterp_int_args(args, &id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) || id < 0 || id >= wid_count)
    return;
  const std::int16_t n = wid_table[id];
  if (n < 0 || n >= wndo_slots || !wndo_table[n].free) return;
  say(Kind::closed,
      command_ + "[" + std::to_string(id) + "]: the window of Window-ID " + std::to_string(id) +
          " is closed already, so this does nothing; open it again first, or leave this out");
}

// Text in attr too close to its background to read: written so, or painted so by the command
// named what.
void ScreenCheck::judge_contrast(std::uint8_t attr, const std::string& what) {
  if (!pc::low_contrast(attr)) return;
  const pc::CellLook look = pc::colour_look(attr);
  const std::string colours =
      std::string(colour_names[look.fg]) + " on " + colour_names[look.bg] + " (attribute " + hex_attr(attr) + ")";
  say(Kind::contrast,
      what.empty()
          ? "text in " + colours + " is too close to its background to read; choose colours further apart"
          : what + " paints text in " + colours + ", too close to its background to read; give it another colour code");
}

// ~FAT and ~WAT keep the characters of the cells they paint: text already there takes the new
// colours.
void ScreenCheck::cell_painted(int row, int col, std::uint8_t attr) {
  if (cterp_depth() > 1 || !text_line_ || row < 0 || row >= pc::screen_rows || col < 0 || col >= pc::screen_cols)
    return;
  // ~FAT's block is not cut to the window: what lies past it is painted too.
  if (row + 1 < wsd->top || row + 1 > wsd->bottom || col + 1 < wsd->left || col + 1 > wsd->right)
    say(Kind::painted,
        command_ + " paints past the window (screen row " + std::to_string(row + 1) + ", column " +
            std::to_string(col + 1) +
            "): its block is not cut to the window, so what lies outside takes the colour too; keep "
            "the block within the window's " +
            std::to_string(wsd->max_row) + " rows of " + std::to_string(wsd->max_col) + " columns");
  const std::uint8_t* memory = pc::video_memory(video_segment);
  if (memory == nullptr || memory[static_cast<std::size_t>(row * pc::screen_cols + col) * 2] == blank) return;
  judge_contrast(attr, command_);
}

// A character of the current window written where another window shows: its frame, the
// title window, or a window opened after the current one and so lying over it.
void ScreenCheck::over_other_windows(int row, int col) {
  const std::uint8_t* memory = pc::video_memory(video_segment);
  const std::size_t cell = static_cast<std::size_t>(row * pc::screen_cols + col) * 2;
  // Window 0, the whole screen, is no entry's own: it is current only when the window that
  // should be was closed, and what it writes over the title was meant for another window.
  if (row < title_rows && memory != nullptr && memory[cell] == title_[cell] && memory[cell + 1] == title_[cell + 1]) {
    const std::string where = "this text is written over the title window (screen row " + std::to_string(row + 1) + ")";
    if (curr_wid == 0)
      say(Kind::outside,
          where +
              ": it is outside the window it was meant for; see which window is current here (a "
              "window closed out of order leaves the whole screen current)");
    else say(Kind::outside, where + ": the program keeps rows 1-4 for its title; keep windows on rows 5-25");
    return;
  }
  if (curr_wid < 0) return;
  for (std::int16_t n = 0; n < wndo_slots; ++n) {
    const WndoSlot& slot = wndo_table[n];
    if (n == curr_wid || slot.free || !inside(slot.desc, row, col)) continue;
    const bool framed = slot.desc.border >= 0 && on_edge(slot.desc, row, col) && memory != nullptr &&
        is_border_glyph(memory[cell], slot.desc.border);
    if (framed || opened_at_[n] > opened_at_[curr_wid]) {
      say(Kind::outside,
          std::string("this text is written over ") +
              (framed ? "the frame of another window" : "a window opened after the current one") + " (screen row " +
              std::to_string(row + 1) + ", column " + std::to_string(col + 1) +
              "): it is outside the window it was meant for; check the window's corners and which "
              "window is current");
      return;
    }
  }
}

bool ScreenCheck::is_border_glyph(std::uint8_t ch, std::int16_t style) {
  if (style < 0 || style > 4 || ch == blank) return false;
  for (const std::uint16_t glyph : border_chars[style])
    if (glyph == ch) return true;
  return false;
}

void ScreenCheck::lost(const Pending& text) {
  say_at(text.line, text.column, Kind::unseen,
         "this text never becomes visible: it is written over before the screen is shown (no key or time is waited "
         "for in between); wait for a key (@P, ~GUK) before it is covered or cleared");
}

void ScreenCheck::shown(const pc::VideoState& video) {
  for (std::size_t cell = 0; cell < pending_.size(); ++cell) {
    Pending& text = pending_[cell];
    if (text.line != 0 && video.memory[cell * 2] != text.ch) lost(text);
    text = Pending{};
  }
}

void ScreenCheck::window_opened(std::int16_t n) {
  if (n >= 0 && n < wndo_slots) opened_at_[n] = next_open_++;
}

void ScreenCheck::window_closing(std::int16_t n) {
  if (closing_ || n <= 0 || n >= wndo_slots) return;  // the presentation's own end closes what is left
  for (std::int16_t k = 0; k < wndo_slots; ++k) {
    const WndoSlot& later = wndo_table[k];
    if (k == n || later.free || opened_at_[k] < opened_at_[n]) continue;
    if (wndo_table[n].fp_flag == 1 || later.fp_flag == 1) {
      say(Kind::order,
          "this closes a pop-up while a window opened after it is still open: putting back what it "
          "covered leaves pieces behind, and the text goes on in another window; close windows in the "
          "reverse order of opening (the last opened first)");
      return;
    }
  }
}

}  // namespace pack
