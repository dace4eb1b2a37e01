// The presentation of the day's entry and its line directives.
#pragma once

struct list_node;

void present_entry(list_node* list);
void present_line(char* line);
// Argument n (from 1) of a directive line, as a new heap string (dos_alloc), or null.
char* bracket_arg(const char* line, int n);
