// The one table of '~' commands, as a checker of texts sees it: what each command takes.
#pragma once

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
