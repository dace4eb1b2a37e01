// Encoding a source into a data file and decoding a data file back into a source.
#include "tools/pack/pack.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "app/datafile.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/nearest_cp437.h"
#include "platform/utf8.h"

namespace pack {
namespace {

constexpr int line_text_max = line_chars_max - 1;  // characters before the line feed
constexpr unsigned char carriage_return = 13;
constexpr unsigned char ctrl_z = 26;
constexpr int shortest_packed_run = 3;  // a run code takes two bytes: shorter runs stay blanks

bool written_as_control(unsigned char byte) {
  return byte == 0 || byte == '\b' || byte == '\t' || byte == '\n' || byte == '\f';
}
// Bytes that no source may hold, however written (check_line says why).
bool never_stored(unsigned char byte) {
  return byte == 0 || byte == run_code || byte == spare_blank || byte == carriage_return || byte == ctrl_z;
}

std::string hex_code(char32_t cp) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
  return text;
}

// Why the code point is not how a source spells the byte it maps to; empty when it is. Bytes
// that no source may hold are left to check_line, which says why.
std::string misspelt(char32_t cp, std::uint8_t byte) {
  const char32_t spelt = written_as_control(byte) ? byte : pc::cp437_unicode(byte);
  if (never_stored(byte) || cp == spelt) return {};
  const std::string what = " stands for byte " + std::to_string(byte);
  if (written_as_control(byte))
    return "glyph " + hex_code(cp) + what + ", a control of the screen, which a source writes as " + hex_code(spelt);
  return "control character " + hex_code(cp) + what + ", which a source writes as its glyph " + source_spelling(byte);
}

std::string not_in_code_page(char32_t cp) {
  const std::string glyph = pc::utf8_encode(cp).data();
  std::string why = "character \"" + glyph + "\" (" + hex_code(cp) + ") is not in code page 437";
  const std::string_view near = pc::nearest_cp437(cp);
  if (near.empty()) return why + ", which has nothing like it";
  return why + "; the nearest it has is \"" + std::string(near) + "\"";
}

}  // namespace

std::string line_bytes(std::string_view text, bool raw, int line, std::vector<Problem>& problems) {
  if (raw) return std::string(text);
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    const int column = static_cast<int>(bytes.size()) + 1;
    const std::optional<char32_t> cp = next_code_point(text, at);
    if (!cp) {
      problems.push_back({line, column, "malformed UTF-8"});
      bytes += '?';  // keeps the columns after it true
      continue;
    }
    const std::optional<std::uint8_t> byte = pc::cp437_from_unicode(*cp);
    if (!byte) {
      problems.push_back({line, column, not_in_code_page(*cp)});
      bytes += '?';
      continue;
    }
    if (const std::string why = misspelt(*cp, *byte); !why.empty()) problems.push_back({line, column, why});
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}

namespace {

// What the program could not read back from a line as it was written.
void check_line(const std::string& bytes, int line, std::vector<Problem>& problems) {
  if (bytes.size() > static_cast<std::size_t>(line_text_max))
    problems.push_back({line, line_text_max + 1,
                        "line of " + std::to_string(bytes.size()) + " characters; at most " +
                            std::to_string(line_text_max) + " fit before the line feed"});
  struct Rule {
    unsigned char byte;
    const char* reason;
  };
  static constexpr Rule rules[] = {
      {0, "NUL byte: it ends the line's text"},
      {static_cast<unsigned char>(run_code), "byte 7: it reads as a blank-run code"},
      {static_cast<unsigned char>(spare_blank), "byte 128: it reads as a blank"},
      {carriage_return, "carriage return: it is dropped on reading"},
      {ctrl_z, "Ctrl-Z: it ends the file on reading"},
  };
  for (const Rule& rule : rules) {
    const std::size_t at = bytes.find(static_cast<char>(rule.byte));
    if (at != std::string::npos) problems.push_back({line, static_cast<int>(at) + 1, rule.reason});
  }
}

void encipher_line(const std::string& bytes, std::string& stored) {
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t blanks = 0;
    while (i + blanks < bytes.size() && bytes[i + blanks] == ' ') ++blanks;
    if (blanks >= shortest_packed_run) {
      stored += static_cast<char>(run_code);
      stored += static_cast<char>(run_count_base + static_cast<int>(blanks));
      i += blanks;
    } else if (blanks > 0) {
      stored.append(blanks, ' ');
      i += blanks;
    } else {
      stored += static_cast<char>(encipher_byte(static_cast<unsigned char>(bytes[i++])));
    }
  }
}

}  // namespace

// A source is strict UTF-8: overlong forms and surrogates are malformed too.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const pc::Utf8Char c = pc::utf8_decode(text.substr(at));
  at += c.used;
  if (c.status != pc::Utf8Char::Status::ok) return std::nullopt;
  return c.code_point;
}

std::string source_spelling(unsigned char byte) {
  if (written_as_control(byte)) return std::string(1, static_cast<char>(byte));
  return std::string(pc::cp437_utf8(byte));
}

std::vector<std::string_view> source_lines(std::string_view source) {
  std::vector<std::string_view> lines;
  for (std::size_t from = 0; from < source.size();) {
    const std::size_t lf = source.find('\n', from);
    const std::size_t end = lf == std::string_view::npos ? source.size() : lf;
    std::string_view text = source.substr(from, end - from);
    if (lf != std::string_view::npos && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back(text);
    from = end + 1;
  }
  return lines;
}

bool encode_source(std::string_view source, bool raw, std::string& stored, std::vector<Problem>& problems) {
  stored.clear();
  problems.clear();
  const std::vector<std::string_view> lines = source_lines(source);
  const bool ends_in_line_feed = !source.empty() && source.back() == '\n';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const std::string bytes = line_bytes(lines[i], raw, line, problems);
    check_line(bytes, line, problems);
    encipher_line(bytes, stored);
    if (i + 1 < lines.size() || ends_in_line_feed) stored += "\r\n";  // a last line without one stays so
  }
  if (!problems.empty()) stored.clear();
  return problems.empty();
}

bool decode_data_file(const std::string& path, bool raw, std::string& source, std::string& error) {
  source.clear();
  pc::DosFile file;
  if (!file.open(path, pc::DosMode::read_text)) {
    error = "cannot open";
    return false;
  }
  // Consecutive calls give the stored lines in pieces of at most 79 characters; together they
  // are the whole text.
  std::string plain;
  char buffer[line_buffer_bytes] = {};
  bool at_end = false;
  while (!at_end) {
    const int count = decode_line_chars(buffer, line_buffer_bytes, file, at_end);
    plain.append(buffer, static_cast<std::size_t>(count));
  }
  if (file.error()) {
    error = "read error";
    return false;
  }
  if (raw) {
    source = plain;
  } else {
    for (const char c : plain) source += source_spelling(static_cast<unsigned char>(c));
  }
  return true;
}

}  // namespace pack
