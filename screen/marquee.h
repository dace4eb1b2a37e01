// The marquee: a text run across one screen row from the right edge to the left.
#pragma once

#include <cstdint>

void marquee(std::int16_t row, const char* text, std::uint16_t step_ms);
void marquee_frame(int col, int row, const char* text);
