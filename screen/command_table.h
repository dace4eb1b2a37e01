// The table of '~' commands, for the command interpreter.
#pragma once

// Carries out the command of that (upper-case) name, reading its argument from the position
// (on the name's last letter) and leaving the position on the last character it consumed.
// Returns 0, the position untouched, when no command has that name.
int run_command(const char* name, const char*& pos);

// The text argument of ~RIF and ~TIT: 81 characters at most (an 82-byte buffer per call).
inline constexpr int text_arg_limit = 81;

// ~RIF[file name]: a screen image file onto the whole screen, or the error message in window 0.
void image_command(const char*& pos);
// Text argument commands without a ']' drop the '[' place and the two characters after it.
void drop_text_arg(const char*& pos);
