// The command interpreter ('~' commands) and screen image files.
#pragma once

#include <cstdint>

void cterp_command(const char*& pos);
int cterp_text_arg(const char*& pos, char* buffer, int limit);
int check_wid(std::int16_t id, const char* name);
int read_image_file(const char* name);
void title_wndo(const char* text);
void skip_comment(const char*& pos);
