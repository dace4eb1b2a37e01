// Data files: the cipher and the reading of one line.
#pragma once

namespace pc {
class DosFile;
}

// The cipher, defined once for the program and the data-file tool.
extern const char letter_table[59];  // 58 positions and the terminating zero
extern const char digit_table[11];   // 10 positions and the terminating zero

int table_index(const char* table, int ch);
char* decode_line(char* buffer, int size, pc::DosFile& stream);
char* read_data_line(pc::DosFile& stream);
char* read_header_line(pc::DosFile& stream);
