// The presentation of the day's entry and its line directives.
#pragma once

#include <cstdint>

struct list_node;

// Shows the entry whose lines the list holds, taking and freeing each line, then the closing
// prompt (and the dialog when the data is used up). A pop-up that cannot be opened ends the run
// with status 1.
void present_entry(list_node* list);
// present_entry's frame, for a caller that presents the lines itself (kestravo-pack's
// checker): present_begin clears the screen, draws the title window and opens the bordered
// pop-up, giving its window number (or ends the program as present_entry does);
// present_end shows the closing prompt, the new-data-file dialog when the data is used up,
// and closes the pop-up.
std::int16_t present_begin();
void present_end(std::int16_t popup);
// Shows one line of an entry (a directive, or text through the character interpreter with a
// blank before it) and frees it.
void present_line(char* line);
// Argument n (from 1) of a directive line, as a new heap string (dos_alloc), or null.
char* bracket_arg(const char* line, int n);
// Argument n of a directive line as a number, converted as the configuration's positions are
// and then kept to 16 bits; 0 when the argument is missing.
std::int16_t number_arg(const char* line, int n);
