// The marquee: a text run across one screen row from the right edge to the left.
#pragma once

#include <cstdint>

// Runs the text across screen row (1-25) from the right edge until it has left at the left,
// one column every step_ms, then puts the row and the cursor back; a key pressed ends it early
// (one byte of it taken). A row off the screen shows nothing.
void marquee(std::int16_t row, const char* text, std::uint16_t step_ms);
// One step of the marquee: the part of the text that stands on the screen with its first
// character at the 1-based column col (which may be off either edge), drawn on row with the
// rest of the row blanked.
void marquee_frame(int col, int row, const char* text);
