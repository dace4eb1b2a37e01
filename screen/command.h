// The command interpreter: '~' commands, their text arguments, comments and window titles.
#pragma once

#include <cstdint>

void cterp_command(const char*& pos);
int cterp_text_arg(const char*& pos, char* buffer, int limit);
int check_wid(std::int16_t id, const char* name);
void title_wndo(const char* text);
void skip_comment(const char*& pos);
