// Pop-up windows, footprints and borders.
#pragma once

#include <cstdint>

// The glyphs of the five border styles, in the order corners first, then the sides.
extern const std::uint16_t border_chars[5][8];

// Opens a window as open_wndo does and saves the cells beneath it (its footprint, on the heap),
// which close_wndo puts back. 1 opened; 0 when no slot is free (err_hook 20) or the heap has no
// room for the footprint (a message, a key, err_hook 21; the window then stays open, without one).
int popup_wndo(std::int16_t* out, std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r);
// Copies the screen cells of the rectangle (1-based screen corners) into buf, row by row.
void save_fp(std::uint16_t* buf, std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r);
// Writes the current window's footprint back over the rectangle it was saved from; nothing
// happens for a window without one.
void restore_fp();
// Draws border style s (0-4) on the current window's edge and shrinks the window inside it,
// cursor at row 1, column 1; any other s does nothing, and a window of one row or column keeps
// its size (the style is still noted).
void draw_border(std::int16_t s);
// Moves each side of the current window one cell in, as long as it stays at least one cell.
void shrink_wndo();
// Moves each side of the current window one cell out, as far as the screen's edge.
void expand_wndo();
