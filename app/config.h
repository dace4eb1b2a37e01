// The configuration file KESTRAVO.CFG: four lines carried from one run to the next.
#pragma once

#include <cstdint>

namespace pc {
class DosFile;
}

// Today's date as the configuration stores it, "YYMMDD" from the DOS date (the year as the
// clock gives it); the text is overwritten by the next call.
const char* today_stamp();
// Replaces the configuration with the four values, each a line, under the run's lock. Gives 1;
// a file that cannot be written (the old one then kept whole) ends the run with "Error
// opening %s." and status 1.
int write_config(const char* date, const char* start, const char* next, const char* name);
// Writes the configuration of a first run: no date, both positions 0, SAMPLE-A.DAY. As
// write_config, ends the run when the file cannot be written.
int write_default_config();
// The next line of the configuration without its line feed, as a new heap block of the run;
// a line that cannot be read (or no heap) ends the run with "Error reading data file." and
// status 1.
char* read_config_line(pc::DosFile& stream);
// Reads the configuration (writing the first run's when there is none), sets data_file_name and
// advance, and gives the position of today's entry. Ends the run with status 0 for /O on a day
// that already had a run, and with status 1 when the file cannot be read or made.
std::int32_t read_config();
// Lets go of the lock read_config took, for a run that will not write the file, or not soon
// (a dialog waits for the user). write_config takes it again and lets it go when done.
void release_config_lock();

// Text to a number as the configuration reads its positions: leading white space, an optional
// sign, then decimal digits up to the first other character; no digits give 0. A number past
// the 32-bit range gives the nearest end of the range.
std::int32_t text_number(const char* text);
