// kestravo-pack's work: plain sources to data files and back, by the program's own cipher and
// line rules (app/datafile.h).
//
// A source is the decoded text of a data file, one line per line, LF line ends (a CR LF line
// end reads as LF, so a source saved with either gives the same data file). As UTF-8 each
// of its characters stands for one code page 437 byte, spelt as the screen shows it (the glyph
// table of platform/cp437.h), except the bytes that the screen takes as controls: backspace,
// tab and form feed are written as those control characters, and the line feed ends the line.
// So every byte has one spelling, and decoding gives back the source that was encoded.
// Raw sources are the code page 437 bytes as they are.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// Something in a source that the program could not read back as it was written.
struct Problem {
  int line = 0;    // from 1
  int column = 0;  // from 1, in characters of the source line; 0: the line as a whole
  std::string reason;
};

// Takes the next bytes of the output; false when they could not be written.
using Writer = std::function<bool(std::string_view bytes)>;

// A source line longer than this many bytes is held no further: the program reads 78
// characters of a line (four bytes each at most in UTF-8), so the rest is reported, not kept.
constexpr std::size_t source_line_bytes_max = 4096;
// The problems an encoder keeps at most; one more line says that more were found.
constexpr std::size_t problems_max = 1000;

// The encoder's core, fed a source in pieces of any size: every line is enciphered as soon as
// its line feed has come, and a line is held up to source_line_bytes_max, so memory stays
// within a few lines and problems_max problems whatever the size of the source.
class Encoder {
 public:
  explicit Encoder(bool raw) : raw_(raw) {}
  // Appends the stored bytes of the lines that piece completes to stored.
  void feed(std::string_view piece, std::string& stored);
  // The last line, which had no line feed, onto stored. Then problems() is complete.
  void finish(std::string& stored);
  // What the program could not read back as written, every one, in line order.
  const std::vector<Problem>& problems() const { return problems_; }

 private:
  void encode_line(std::string_view text, bool ended, std::string& stored);
  void keep_partial(std::string_view piece);

  bool raw_;
  int line_ = 0;
  std::string partial_;        // the start of a line whose line feed has not come yet
  bool overlong_ = false;      // the line being read is longer than source_line_bytes_max
  bool problems_cut_ = false;  // problems_max were kept, then the line that says more followed
  std::string bytes_;          // the line being encoded, as code page 437 bytes
  std::vector<Problem> problems_;
};

// Enciphers a source into the bytes of a data file: CR LF line ends, letters and digits through
// the cipher, runs of three blanks or more as a run code. False, with the problems (every one,
// in line order), when the program could not read the source back as written.
// A character that code page 437 lacks is named with its glyph and the nearest one it has.
bool encode_source(std::string_view source, bool raw, std::string& stored, std::vector<Problem>& problems);

// Enciphers the source read from in, a block at a time, handing the stored bytes to write as
// they come. False with the problems (what was written is then to be abandoned), or with error
// set when reading or writing failed.
bool encode_stream(std::FILE* in, bool raw, const Writer& write, std::vector<Problem>& problems, std::string& error);

// Decodes the data file at path as decode_data_file does, handing the source to write a block
// at a time. False with a reason when it cannot be read or the source not written.
bool decode_stream(const std::string& path, bool raw, const Writer& write, std::string& error);
// The source of a data file's bytes held in memory, decoded as decode_stream decodes a file.
// Cannot fail.
std::string decode_bytes(std::string_view stored, bool raw);

// The plain text of the data file at path, read as the program reads it (text mode, the same
// decoder), as a source: UTF-8 unless raw. False with a reason when it cannot be read.
bool decode_data_file(const std::string& path, bool raw, std::string& source, std::string& error);

// The source split into its lines, each without its line feed (and without the carriage
// return of a CR LF line end). A last line without a line feed is a line too; an empty source
// has none.
std::vector<std::string_view> source_lines(std::string_view source);

// One source line (without its line feed) as the code page 437 bytes the program reads; a
// character that cannot be stored is a '?' and a problem, so byte i is character i + 1 of the
// line and a byte's place is its column.
std::string line_bytes(std::string_view text, bool raw, int line, std::vector<Problem>& problems);

// The next code point of a UTF-8 text from at, which moves past it; nothing for a malformed
// sequence, which is then skipped (at moves past its bytes).
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at);

// The UTF-8 spelling of one code page 437 byte in a source.
std::string source_spelling(unsigned char byte);

}  // namespace pack
