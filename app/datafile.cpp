// Data files: the program's cipher, the decoding of one stored line, and the line readers.
#include "app/datafile.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/dos_file.h"
#include "platform/dos_stream.h"
#include "platform/machine.h"

// The cipher key. Position p of letter_table stands for the character 65 + p; the six
// positions between 'Z' and 'a' are never looked up and hold blanks. A letter may stand for
// one of the other case. Data files made with another key cannot be read.
const char letter_table[59] =
    "nrZHsuNmlRbzFvLEWGiMDOAcXa"
    "      "
    "IjCgJxdKwUVPpoqktBYeSyfQhT";
const char digit_table[11] = "6241739508";

namespace {

bool is_letter(int ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool is_digit(int ch) { return ch >= '0' && ch <= '9'; }

char* heap_copy(const char* text, std::size_t length) {
  auto* copy = static_cast<char*>(dos_alloc(length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// Decodes one line into the reader's own buffer and ends the program when the stream reports
// a read error after a line that the end of the file did not end. True: the end of the file
// ended the line.
bool decode_checked(char (&line)[line_buffer_bytes], pc::DosFile& stream) {
  bool at_end = false;
  decode_line_chars(line, line_buffer_bytes, stream, at_end);
  if (!at_end && stream.error()) {
    dos_puts(pc::Stream::err, "Error reading data file.");
    dos_exit(16);
  }
  return at_end;
}

}  // namespace

int table_index(const char* table, int ch) {
  for (int i = 0; table[i] != '\0'; ++i) {
    if (static_cast<unsigned char>(table[i]) == ch) return i;
  }
  return -1;
}

namespace {

// Both directions of the cipher as one 256-entry table each, worked out once from the two
// tables above (which are constant-initialised, so they are ready before these are made).
using ByteTable = std::array<std::uint8_t, 256>;

ByteTable make_decipher_table() {
  ByteTable table{};
  for (int b = 0; b < 256; ++b) {
    int plain = b;
    if (b == spare_blank) plain = ' ';
    if (is_letter(b)) plain = 'A' + table_index(letter_table, b);
    if (is_digit(b)) plain = '0' + table_index(digit_table, b);
    table[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(plain);
  }
  return table;
}

ByteTable make_encipher_table() {
  ByteTable table{};
  for (int b = 0; b < 256; ++b) {
    int stored = b;
    if (is_letter(b)) stored = static_cast<unsigned char>(letter_table[b - 'A']);
    if (is_digit(b)) stored = static_cast<unsigned char>(digit_table[b - '0']);
    table[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(stored);
  }
  return table;
}

const ByteTable decipher_table = make_decipher_table();
const ByteTable encipher_table = make_encipher_table();

}  // namespace

int decipher_byte(int stored) { return decipher_table[static_cast<std::uint8_t>(stored)]; }

int encipher_byte(int plain) { return encipher_table[static_cast<std::uint8_t>(plain)]; }

// A line stops after its line feed or once it holds size - 1 characters (79 in an 80-byte
// buffer); a longer stored line goes on in the next call. A blank run that would pass that
// limit is cut there: the blanks beyond it are dropped and the line ends full, without a line
// feed, so nothing is ever written past the buffer.
int decode_line_chars(char* buffer, int size, pc::DosFile& stream, bool& at_end) {
  at_end = false;
  if (size < 1) return 0;
  const int limit = size - 1;
  int stored = 0;
  while (stored < limit) {
    const int b = stream.getc();
    if (b < 0) {
      at_end = true;
      break;
    }
    if (b == run_code) {
      const int count = stream.getc();  // the end of the file in its place: no blanks
      for (int blanks = count - run_count_base; blanks > 0 && stored < limit; --blanks) buffer[stored++] = ' ';
    } else {
      buffer[stored++] = static_cast<char>(decipher_byte(b));
    }
    if (b == '\n') break;
  }
  buffer[stored] = '\0';
  return stored;
}

char* decode_line(char* buffer, int size, pc::DosFile& stream) {
  bool at_end = false;
  decode_line_chars(buffer, size, stream, at_end);
  return at_end ? nullptr : buffer;
}

char* read_data_line(pc::DosFile& stream) {
  char line[line_buffer_bytes] = {};
  if (decode_checked(line, stream)) return nullptr;
  return heap_copy(line, std::strlen(line));
}

// The last character dropped is the line feed of a normal line, or the 79th character of a
// line cut at the limit. A line that the end of the file ended keeps all it has.
char* read_header_line(pc::DosFile& stream) {
  char line[line_buffer_bytes] = {};
  const bool at_end = decode_checked(line, stream);
  std::size_t length = std::strlen(line);
  if (!at_end && length > 0) --length;
  return heap_copy(line, length);
}
