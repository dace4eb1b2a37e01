// Pop-up windows, footprints and borders.
#pragma once

#include <cstdint>

extern const std::uint16_t border_chars[5][8];

int popup_wndo(std::int16_t* out, std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r);
void save_fp(std::uint16_t* buf, std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r);
void restore_fp();
void draw_border(std::int16_t s);
void shrink_wndo();
void expand_wndo();
