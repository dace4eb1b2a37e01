// Attributes, video states and the cursor.
#pragma once

#include <cstdint>

extern std::uint16_t saved_csr[2];  // start and end scan lines found at start-up

// Makes s (1-8) the current window's video state and its attribute that state's; any other s
// keeps the state number, sets attribute 06h and prints "#### Bad Video Attribute".
void set_vstate(std::int16_t s);
// Changes the current attribute by the rule of video state s (1-8), keeping what that rule
// keeps (blink and intensity for most); any other s changes nothing.
void mod_attrib(std::int16_t s);
// Makes a the current window's attribute, whatever it is, and gives it back.
int set_attrib(int a);
// Repaints row r, columns c1-c2 of the current window (1-based, worked out in 16 bits) in the
// attribute of video state s, keeping the characters; cells off the screen are skipped and the
// window's own attribute stays.
void fill_attr(std::int16_t r, std::int16_t c1, std::int16_t c2, std::int16_t s);
// Repaints nr rows of nc cells from row r, column c of the current window in the video state
// that the colour code gives (code_to_vstate).
void fill_attr_rect(std::int16_t r, std::int16_t c, std::int16_t nr, std::int16_t nc, std::int16_t code);
// The video state of a colour code, taken mod 4: 1 bright (4), 2 flashing (5), 3 reverse (8),
// anything else normal (2).
std::int16_t code_to_vstate(std::int16_t n);
// Repaints the whole current window in video state s, makes s its state and puts its cursor
// on row 1, column 1.
void wndo_attr(std::int16_t s);
// The two values of csr_ctl that are not shapes: csr_hide hides the window's cursor, csr_show
// shows it again in the window's own shape. Every other value is a shape.
inline constexpr std::uint16_t csr_hide = 4095;  // 0FFFh
inline constexpr std::uint16_t csr_show = 4094;  // 0FFEh
// Hides (csr_hide) or shows again (csr_show) the current window's cursor, or gives it the shape
// v (start and end scan lines in its two bytes, each taken mod 14).
void csr_ctl(std::uint16_t v);
// The hardware cursor's style: 0 saves the shape and hides the cursor, 1 puts the saved shape
// back, 2-8 the seven standard shapes (the monochrome adapter's lines on mode 7); any other k
// leaves the cursor as it is.
void csr_style(std::int16_t k);
