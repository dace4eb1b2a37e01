// The screens of a run as lines of plain text for a reader: the rows the windows showed, in
// the order the screen showed them, without frames, prompts or pictures.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/video.h"

namespace pc {

class PlainPage {
 public:
  // The screen at a moment a reader could see it. Rows of the screen looked at before whose
  // text this one no longer shows (cleared or written over, not merely written further) are
  // written out first, so that text that goes is kept in the order it came.
  void look(const VideoState& video);
  // Writes out every row of the screen last looked at that has not been written yet.
  void write_out();
  // Cells that are no text of the entry wherever they show again exactly as now: each
  // non-blank row of first..last (the title window, a picture), or each row's run of cells
  // that changed from before to after (a prompt). Only a whole row or run found again is left
  // out, so text written over part of one is kept.
  void leave_out_rows(const VideoState& video, int first, int last);
  void leave_out_changes(const VideoState& before, const VideoState& after);
  // A paragraph of its own (code page 437 text), blank lines before and after: a marquee's
  // text, trimmed of its blanks.
  void add_paragraph(std::string_view text);
  // The text rows of a picture, as a paragraph of their own: rows with a word of two letters
  // or more, left of their frame and art, and without a row that asks for a key.
  void add_captions(const VideoState& video);

  // The lines written so far in the locale's characters (UTF-8 glyphs, or ASCII stand-ins):
  // the rows' common indent taken off, blanks at row ends trimmed, a run of blank lines as
  // one, none at the start or end. Every line ends with '\n'; no control byte else.
  std::string text(bool utf8) const;

 private:
  struct LeftOut {
    int row;
    int col;
    std::string cells;  // the character bytes
  };
  struct Line {
    std::string bytes;  // code page 437, trailing blanks trimmed; empty: a blank line
    bool screen_row;    // a row of the windows: its indent is the windows' common one
  };
  using Rows = std::vector<std::string>;

  Rows rows_of(const VideoState& video) const;
  void write_rows(const Rows& rows);

  std::vector<LeftOut> left_out_;
  Rows last_ = Rows(screen_rows);
  std::set<std::pair<int, std::string>> written_;  // (row, text) once written, never again
  std::vector<Line> lines_;
};

// The text of a screen cell for a reader: a blank for NUL, the no-break space and every frame,
// block and shade glyph (B0h-DFh); the byte itself otherwise.
std::uint8_t plain_cell(std::uint8_t ch);

}  // namespace pc
