// The configuration file KESTRAVO.CFG: four lines carried from one run to the next.
#pragma once

#include <cstdint>

namespace pc {
class DosFile;
}

const char* today_stamp();
int write_config(const char* date, const char* start, const char* next, const char* name);
int write_default_config();
char* read_config_line(pc::DosFile& stream);
std::int32_t read_config();
// Lets go of the lock read_config took, for a run that will not write the file, or not soon
// (a dialog waits for the user). write_config takes it again and lets it go when done.
void release_config_lock();

// Text to a number as the configuration reads its positions: leading white space, an optional
// sign, then decimal digits up to the first other character; no digits give 0. A number past
// the 32-bit range gives the nearest end of the range.
std::int32_t text_number(const char* text);
