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

// Text to a number as the configuration reads its positions: leading white space, an optional
// sign, then decimal digits up to the first other character; no digits give 0. A number past
// the 32-bit range gives the nearest end of the range.
std::int32_t text_number(const char* text);
