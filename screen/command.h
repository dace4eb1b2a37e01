// The command interpreter: '~' commands, their text arguments, comments and window titles.
#pragma once

#include <cstdint>

// The handler of '~': carries out the command named by the next three characters ("~~" writes
// one '~'); a name that is no command is shown bright and flashing and the text goes on.
void cterp_command(const char*& pos);
// Copies the bracketed text after a command name (at most limit characters) into buffer, the
// position left on the ']' (or on the first character not taken). 1 read; 0 when no ']'
// follows (buffer then empty, position unmoved).
int cterp_text_arg(const char*& pos, char* buffer, int limit);
// 1 when id is a Window-ID (0-25); otherwise shows "TELM ERROR" naming the command, waits for
// a key and gives 0.
int check_wid(std::int16_t id, const char* name);
// Writes the text on the current window's first outer row (its frame, when it has one), from
// its third column or as far right as the text fits; the cursor stays where it was.
void title_wndo(const char* text);
// Moves the position onto the '~' that closes a comment; without one, it stays.
void skip_comment(const char*& pos);
