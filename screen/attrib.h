// Attributes, video states and the cursor.
#pragma once

#include <cstdint>

extern std::uint16_t saved_csr[2];  // start and end scan lines found at start-up

void set_vstate(std::int16_t s);
void mod_attrib(std::int16_t s);
int set_attrib(int a);
void fill_attr(std::int16_t r, std::int16_t c1, std::int16_t c2, std::int16_t s);
void fill_attr_rect(std::int16_t r, std::int16_t c, std::int16_t nr, std::int16_t nc, std::int16_t code);
std::int16_t code_to_vstate(std::int16_t n);
void wndo_attr(std::int16_t s);
// The two values of csr_ctl that are not shapes: csr_hide hides the window's cursor, csr_show
// shows it again in the window's own shape. Every other value is a shape.
inline constexpr std::uint16_t csr_hide = 4095;  // 0FFFh
inline constexpr std::uint16_t csr_show = 4094;  // 0FFEh
void csr_ctl(std::uint16_t v);
void csr_style(std::int16_t k);
