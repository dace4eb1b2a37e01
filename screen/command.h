// The command interpreter: '~' commands, their text arguments, comments and window titles.
#pragma once

#include <cstdint>

void cterp_command(const char*& pos);
int cterp_text_arg(const char*& pos, char* buffer, int limit);
int check_wid(std::int16_t id, const char* name);
void title_wndo(const char* text);
void skip_comment(const char*& pos);

// What a command takes after its name, from the one command table, for a checker of texts
// (kestravo-pack check): nothing, a bracketed list of count numbers (the first a Window-ID
// where window_id is set), a bracketed text, or a comment closed by the next '~'.
enum class CommandArgs { none, numbers, text, comment };
struct CommandShape {
  CommandArgs args = CommandArgs::none;
  int count = 0;
  bool window_id = false;
};
// The shape of the command of that upper-case name; false when no command has the name.
bool command_shape(const char* name, CommandShape& shape);
