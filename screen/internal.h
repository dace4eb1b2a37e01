// What the screen manager's files share among themselves, behind the public headers: how a
// handler moves through the text, and the pieces of the command interpreter.
#pragma once

// cterp.cpp. Steps the position up to n characters on, but never onto the text's terminating
// NUL: a code cut off by the end of the text leaves the position on its last character, so the
// interpreter's own step after the handler lands on the NUL and nothing past it is read.
// Returns how many characters it moved.
int step_within(const char*& pos, int n);

// command_table.cpp. Carries out the command of that (upper-case) name, reading its argument
// from the position (on the name's last letter) and leaving the position on the last character
// it consumed. Returns 0, the position untouched, when no command has that name.
int run_command(const char* name, const char*& pos);

// The text argument of ~RIF and ~TIT: 81 characters at most (an 82-byte buffer per call).
inline constexpr int text_arg_limit = 81;

// command_table.cpp. Text argument commands without a ']' drop the '[' place and the two
// characters after it.
void drop_text_arg(const char*& pos);

// image.cpp. ~RIF[file name]: a screen image file onto the whole screen, or the error message
// in window 0.
void image_command(const char*& pos);
