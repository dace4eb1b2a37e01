// Data files: the cipher and the reading of one line.
#pragma once

namespace pc {
class DosFile;
}

// The cipher, defined once for the program and the data-file tool.
extern const char letter_table[59];  // 58 positions and the terminating zero
extern const char digit_table[11];   // 10 positions and the terminating zero

// Where ch stands in the cipher table (from 0); -1 when it is not there.
int table_index(const char* table, int ch);
// Decodes the data file's next line into buffer (at most size - 1 characters, the line feed
// kept) and gives buffer; null when the file ended before the line had a character.
char* decode_line(char* buffer, int size, pc::DosFile& stream);
// The next decoded line of an entry, line feed kept, as a new heap string; null at the end of
// the file. A read error ends the run (status 16), as does a full heap (status 1).
char* read_data_line(pc::DosFile& stream);
// The next decoded header line without its line feed, as a new heap string; a read error or a
// full heap ends the run as read_data_line does.
char* read_header_line(pc::DosFile& stream);

// The line rules that a data-file writer must follow to be read back as written.
constexpr int line_buffer_bytes = 80;  // a decoded line and its terminating zero
constexpr int line_chars_max = 79;     // decoded characters of a line, its line feed included
constexpr int run_code = 7;            // followed by a count byte c: c - 65 blanks
constexpr int run_count_base = 65;     // the count byte of an empty run
constexpr int spare_blank = 128;       // decodes as one blank

// One stored byte deciphered (letters and digits through the tables, 128 as a blank, every
// other byte as it is), and its inverse for a writer: a plain letter or digit enciphered.
// Neither knows of the run code, which takes two bytes.
int decipher_byte(int stored);
int encipher_byte(int plain);

// decode_line's work, for callers that need the count too: decodes the next line into the
// buffer, terminates it and gives the number of characters stored (a decoded zero byte counts,
// although it ends the line's text as a string). at_end tells whether the end of the file
// ended the line.
int decode_line_chars(char* buffer, int size, pc::DosFile& stream, bool& at_end);
