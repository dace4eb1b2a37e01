// The screens of a run as plain text: rows written out when they are about to go, and the
// cells of frames, prompts, the title window and pictures left out.
#include "frontend/headless/plain_page.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/cp437.h"

namespace pc {
namespace {

constexpr std::uint8_t blank = ' ';

// ASCII letters and code page 437's accented ones (80h-A5h, from C cedilla to N tilde).
bool is_letter(std::uint8_t ch) {
  // Works on code page 437 bytes, not on the locale, so the result is the same everywhere.
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= 0x80 && ch <= 0xA5);
}

std::string trimmed_end(std::string text) {
  // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string trimmed(std::string text) {
  text = trimmed_end(std::move(text));
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  return text;
}

// A row's characters with frames, blocks and shades blanked.
std::string plain_row(const VideoState& video, int row) {
  std::string text(screen_cols, ' ');
  for (int col = 0; col < screen_cols; ++col)
    text[static_cast<std::size_t>(col)] = static_cast<char>(plain_cell(video.ch(row, col)));
  return text;
}

// Columns from up to, but not including, to. The bytes stay as they are, frames and NULs too,
// because left-out cells are recognised by exact comparison.
std::string raw_row(const VideoState& video, int row, int from, int to) {
  std::string cells;
  for (int col = from; col < to; ++col) cells += static_cast<char>(video.ch(row, col));
  return cells;
}

// Whether after keeps every character of before where it stood: written further, not over.
bool keeps(const std::string& before, const std::string& after) {
  // Blanks in before may be filled: "Hello" to "Hello you" keeps it, "Hello" to "Help" doesn't. A
  // shorter after has lost what stood past its end.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != ' ' && (i >= after.size() || after[i] != before[i])) return false;
  return true;
}

bool has_word(const std::string& text) {
  // Two letters side by side make a word, so single letters scattered through a drawing don't
  // count. Writing i + 1 < size() rather than subtracting keeps an empty text from wrapping.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (is_letter(static_cast<std::uint8_t>(text[i])) && is_letter(static_cast<std::uint8_t>(text[i + 1]))) return true;
  return false;
}

// Takes a copy to lower its ASCII letters, so "Press ANY KEY" is found too.
bool asks_for_key(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return text.find("any key") != std::string::npos;
}

std::size_t indent_of(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A blank text counts as indented by its whole length.
  return first == std::string::npos ? text.size() : first;
}

}  // namespace

// One byte in, one byte out, so columns stay aligned. B0h to DFh are the shades, frame lines and
// blocks.
std::uint8_t plain_cell(std::uint8_t ch) {
  if (ch == 0x00 || ch == 0xFF || (ch >= 0xB0 && ch <= 0xDF)) return blank;
  return ch;
}

PlainPage::Rows PlainPage::rows_of(const VideoState& video) const {
  Rows rows(screen_rows);
  for (int row = 0; row < screen_rows; ++row) rows[static_cast<std::size_t>(row)] = plain_row(video, row);
  for (const LeftOut& out : left_out_) {
    const int end = out.col + static_cast<int>(out.cells.size());
    // A left-out area is blanked only while it holds exactly the cells remembered; once something
    // else is drawn there, it is text again. The raw cells are compared, since the plain row has
    // already lost its frames.
    if (raw_row(video, out.row, out.col, end) == out.cells)
      rows[static_cast<std::size_t>(out.row)].replace(static_cast<std::size_t>(out.col), out.cells.size(),
                                                      out.cells.size(), ' ');
  }
  // Trimming comes after the blanking, so that a row with nothing left is an empty string, which
  // look and write_rows test for.
  for (std::string& row : rows) row = trimmed_end(std::move(row));
  return rows;
}

// Text is held back until the screen is about to lose it, so a line typed out in steps, "Hel" then
// "Hello", is written once, complete.
void PlainPage::look(const VideoState& video) {
  Rows now = rows_of(video);
  for (int row = 0; row < screen_rows; ++row) {
    const std::string& before = last_[static_cast<std::size_t>(row)];
    // One unwritten row that is overwritten or cleared is enough to write the whole previous
    // screen, which keeps its rows in order from top to bottom. Rows already written may vanish
    // without effect.
    if (!before.empty() && !written_.contains({row, before}) && !keeps(before, now[static_cast<std::size_t>(row)])) {
      write_rows(last_);
      break;
    }
  }
  last_ = std::move(now);
}

// For moments when the rows must come out though nothing has overwritten them yet, such as before
// a paragraph is added or at the run's end.
void PlainPage::write_out() { write_rows(last_); }

// A blank row above a row not written yet becomes a blank line before it; rows written
// before (a page given back by a pop-up) are passed over.
void PlainPage::write_rows(const Rows& rows) {
  bool gap = false;
  for (int row = 0; row < screen_rows; ++row) {
    const std::string& text = rows[static_cast<std::size_t>(row)];
    if (text.empty()) {
      gap = true;
      continue;
    }
    // The key is row and text together: the same words on another row are written again. Rows "A",
    // blank, "B" give A, an empty line, B.
    if (written_.insert({row, text}).second) {
      if (gap) lines_.push_back(Line{"", true});
      lines_.push_back(Line{text, true});
    }
    // Cleared after a skipped row too, so a blank above old text doesn't turn up before the next
    // new row.
    gap = false;
  }
}

// last is included.
void PlainPage::leave_out_rows(const VideoState& video, int first, int last) {
  for (int row = first; row <= last; ++row) {
    std::string cells = raw_row(video, row, 0, screen_cols);
    // The length 2 is needed: without it the string would end at the NUL. Rows of blanks and NULs
    // alone have nothing to leave out.
    if (cells.find_first_not_of(std::string(" \0", 2)) != std::string::npos)
      left_out_.push_back(LeftOut{row, 0, std::move(cells)});
  }
}

// Remembers one span a row, from the first changed column to the last, with any unchanged cells
// between. Changes at columns 3 and 7 leave out the five cells 3 to 7, as they stand in after.
void PlainPage::leave_out_changes(const VideoState& before, const VideoState& after) {
  for (int row = 0; row < screen_rows; ++row) {
    int first = -1, last = -1;
    for (int col = 0; col < screen_cols; ++col) {
      if (before.ch(row, col) == after.ch(row, col)) continue;
      if (first < 0) first = col;
      last = col;
    }
    if (first >= 0) left_out_.push_back(LeftOut{row, first, raw_row(after, row, first, last + 1)});
  }
}

// Marked as no screen row, so its lack of indent doesn't affect the indent text() takes off the
// rows.
void PlainPage::add_paragraph(std::string_view text) {
  std::string bytes;
  for (const char c : text) bytes += static_cast<char>(plain_cell(static_cast<std::uint8_t>(c)));
  bytes = trimmed(std::move(bytes));
  if (bytes.empty()) return;
  lines_.push_back(Line{"", false});
  lines_.push_back(Line{bytes, false});
  lines_.push_back(Line{"", false});
}

void PlainPage::add_captions(const VideoState& video) {
  std::vector<std::string> captions;
  std::size_t indent = screen_cols;
  for (int row = 0; row < screen_rows; ++row) {
    std::string text = trimmed_end(plain_row(video, row));
    if (!has_word(text) || asks_for_key(text)) continue;
    // The captions' smallest indent is taken off all of them, so their places relative to each
    // other stay: indents 10 and 14 become 0 and 4.
    indent = std::min(indent, indent_of(text));
    captions.push_back(std::move(text));
  }
  if (captions.empty()) return;
  lines_.push_back(Line{"", false});
  for (const std::string& caption : captions) lines_.push_back(Line{caption.substr(indent), false});
  lines_.push_back(Line{"", false});
}

std::string PlainPage::text(bool utf8) const {
  std::size_t indent = screen_cols;
  for (const Line& line : lines_)
    if (line.screen_row && !line.bytes.empty()) indent = std::min(indent, indent_of(line.bytes));
  std::string out;
  bool gap = false;
  for (const Line& line : lines_) {
    if (line.bytes.empty()) {
      // A run of empty lines comes out as one, and those at the start or end vanish, because the
      // newline is added only when more text follows.
      gap = !out.empty();
      continue;
    }
    if (gap) out += '\n';
    gap = false;
    const std::string bytes = line.screen_row ? line.bytes.substr(indent) : line.bytes;
    for (const char c : bytes) {
      const auto byte = static_cast<std::uint8_t>(c);
      // Converted last, since a character may take several bytes in UTF-8 and the indent is
      // counted in screen columns.
      out += utf8 ? std::string(cp437_utf8(byte)) : std::string(1, cp437_ascii(byte));
    }
    out += '\n';
  }
  return out;
}

}  // namespace pc
