// The console layer: whole-screen text operations in one attribute, on the BIOS cursor.
// Console coordinates count from 1: column 1-80, row 1-25.
#pragma once

#include <cstdint>

// Prepares the console once at program start: a graphics mode becomes 80 x 25 colour text,
// and con_attr is taken from the cell under the cursor with its blink bit cleared.
void con_init();
// The console's attribute.
std::uint8_t con_attr();
// Blanks the whole screen in con_attr; cursor to (1, 1).
void con_clear();
// Moves the cursor; positions off the screen are ignored.
void con_goto(int col, int row);
int con_col();
int con_row();
// Blanks from the cursor to column 80 in con_attr; the cursor stays.
void con_clear_eol();
// Writes a character in con_attr at the cursor and moves the cursor right (not past column 80).
void con_putc(std::uint8_t ch);
// Copies the cells of a rectangle (1-based, inclusive) row by row, two bytes a cell,
// character then attribute; the buffer holds (right-left+1)*(bottom-top+1)*2 bytes.
// Cells off the screen are skipped.
void con_save_rect(int left, int top, int right, int bottom, std::uint8_t* buffer);
void con_restore_rect(int left, int top, int right, int bottom, const std::uint8_t* buffer);
