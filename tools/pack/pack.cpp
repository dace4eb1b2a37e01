// Encoding a source into a data file and decoding a data file back into a source.
#include "tools/pack/pack.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "app/datafile.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/nearest_cp437.h"
#include "platform/utf8.h"
#include "tools/pack/line_shape.h"

namespace pack {
namespace {

constexpr int line_text_max = line_chars_max - 1;  // characters before the line feed
constexpr unsigned char carriage_return = 13;
constexpr unsigned char ctrl_z = 26;
constexpr std::size_t io_block_bytes = 256 * 1024;  // read and written at a time: memory stays flat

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
  constexpr char32_t byte_order_mark = 0xFEFF;
  if (cp == byte_order_mark)
    return "a UTF-8 byte-order mark (U+FEFF) is not in code page 437, and would show as a character: save the "
           "source as UTF-8 without a byte-order mark";
  const std::string glyph = pc::utf8_encode(cp).data();
  std::string why = "character \"" + glyph + "\" (" + hex_code(cp) + ") is not in code page 437";
  const std::string_view near = pc::nearest_cp437(cp);
  if (near.empty()) return why + ", which has nothing like it";
  return why + "; the nearest it has is \"" + std::string(near) + "\"";
}

// One source line (without its line feed) as code page 437 bytes, into bytes (see line_bytes).
void line_bytes_into(std::string_view text, bool raw, int line, std::string& bytes, std::vector<Problem>& problems) {
  bytes.clear();
  if (raw) {
    bytes.assign(text);
    return;
  }
  for (std::size_t at = 0; at < text.size();) {
    std::size_t plain = at;
    while (plain < text.size() && plain_ascii(static_cast<unsigned char>(text[plain]))) ++plain;
    if (plain > at) {
      bytes.append(text.substr(at, plain - at));
      at = plain;
      continue;
    }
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
}

// What the program could not read back from a line as it was written; an overlong line is one
// cut at source_line_bytes_max, its length unknown.
void check_line(std::string_view bytes, int line, bool overlong, std::vector<Problem>& problems) {
  if (overlong)
    problems.push_back({line, line_text_max + 1,
                        "line of more than " + std::to_string(source_line_bytes_max) + " bytes; at most " +
                            std::to_string(line_text_max) + " characters fit before the line feed"});
  else if (bytes.size() > static_cast<std::size_t>(line_text_max))
    problems.push_back({line, line_text_max + 1,
                        "line of " + std::to_string(bytes.size()) + " characters; at most " +
                            std::to_string(line_text_max) + " fit before the line feed"});
  struct Rule {
    unsigned char byte;
    const char* reason;
  };
  static constexpr Rule rules[] = {
      {0, "NUL byte: it ends the line's text"},
      {static_cast<unsigned char>(run_code), "is stored as byte 7, which the program reads as a blank-run code"},
      {static_cast<unsigned char>(spare_blank), "is stored as byte 128, which the program reads as a blank"},
      {carriage_return, "carriage return: it is dropped on reading"},
      {ctrl_z, "Ctrl-Z: it ends the file on reading"},
  };
  for (const Rule& rule : rules) {
    const std::size_t at = bytes.find(static_cast<char>(rule.byte));
    if (at == std::string::npos) continue;
    // A byte with a glyph of its own is named by the character the author wrote for it.
    std::string reason;
    if (rule.reason[0] != 'i') {
      reason.append(rule.reason);
    } else {
      reason.push_back('"');
      reason += source_spelling(rule.byte);
      reason += "\" (";
      reason += hex_code(pc::cp437_unicode(rule.byte));
      reason += ") ";
      reason += rule.reason;
      reason += "; it cannot be shown";
    }
    problems.push_back({line, static_cast<int>(at) + 1, reason});
  }
}

// encipher_byte of every byte, looked up once.
const std::array<char, 256>& stored_byte() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> stored{};
    for (int b = 0; b < 256; ++b) stored[static_cast<std::size_t>(b)] = static_cast<char>(encipher_byte(b));
    return stored;
  }();
  return table;
}

// bytes through the cipher; blank_run: they may hold three blanks in a row, which are packed.
void encipher_line(std::string_view bytes, bool blank_run, std::string& stored) {
  // The stored line is never longer than the plain one: a run code takes fewer bytes than its blanks.
  const std::size_t start = stored.size();
  stored.resize(start + bytes.size());
  char* out = stored.data() + start;
  const char* cipher = stored_byte().data();
  const char* end = bytes.data() + bytes.size();
  if (!blank_run) {  // byte for byte, as a blank is stored as itself: no test for each byte
    for (const char* at = bytes.data(); at < end; ++at) *out++ = cipher[static_cast<unsigned char>(*at)];
    return;
  }
  for (const char* at = bytes.data(); at < end;) {
    for (const char* run = blank_run_at(at, end); at < run; ++at) *out++ = cipher[static_cast<unsigned char>(*at)];
    if (at == end) break;
    const char* run = at;
    while (at < end && *at == ' ') ++at;
    *out++ = static_cast<char>(run_code);
    *out++ = static_cast<char>(run_count_base + static_cast<int>(at - run));
  }
  stored.resize(static_cast<std::size_t>(out - stored.data()));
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

std::string line_bytes(std::string_view text, bool raw, int line, std::vector<Problem>& problems) {
  std::string bytes;
  line_bytes_into(text, raw, line, bytes, problems);
  return bytes;
}

Encoder::LineShape Encoder::encode_line(std::string_view text, bool ended, std::string& stored) {
  ++line_;
  const LineShape shape = shape_of(text);  // a plain line has no CR to drop, and stays plain cut
  // A CR LF line end reads as LF (as source_lines splits), whichever piece its CR came in.
  if (ended && !text.empty() && text.back() == '\r') text.remove_suffix(1);
  bool overlong = std::exchange(overlong_, false);
  if (text.size() > source_line_bytes_max) {
    text = text.substr(0, source_line_bytes_max);
    overlong = true;
  }
  // A line of printable ASCII alone (most lines) is its own bytes, and none of them is one the
  // program could misread: only its length can be wrong.
  const bool plain = shape.plain || shape_of(text).plain;
  std::string_view bytes = text;
  if (!plain && !raw_) {
    line_bytes_into(text, raw_, line_, bytes_, problems_);
    bytes = bytes_;
  }
  if (!plain || overlong || bytes.size() > static_cast<std::size_t>(line_text_max))
    check_line(bytes, line_, overlong, problems_);
  if (problems_.size() > problems_max) {  // the first ones and a line that says so; the rest go
    if (!problems_cut_)
      problems_.insert(problems_.begin() + problems_max,
                       {line_, 0, "more problems follow; the first " + std::to_string(problems_max) + " are shown"});
    problems_cut_ = true;
    problems_.resize(problems_max + 1);
  }
  // A line of other bytes may hold blank runs that its own text did not.
  encipher_line(bytes, shape.blank_run || !plain, stored);
  if (ended) stored += "\r\n";  // a last line without one stays so
  return shape;
}

void Encoder::keep_partial(std::string_view piece) {
  const std::size_t room = source_line_bytes_max + 1 - std::min(partial_.size(), source_line_bytes_max + 1);
  partial_.append(piece.substr(0, room));  // one byte over the limit marks the line overlong
  if (piece.size() > room) overlong_ = true;
}

void Encoder::feed(std::string_view piece, std::string& stored) {
  for (std::size_t from = 0; from < piece.size();) {
    const std::size_t lf = piece.find('\n', from);
    if (lf == std::string_view::npos) {
      keep_partial(piece.substr(from));
      return;
    }
    const std::string_view rest = piece.substr(from, lf - from);
    if (partial_.empty() && !overlong_) {
      encode_line(rest, true, stored);
    } else {
      keep_partial(rest);
      encode_line(partial_, true, stored);
      partial_.clear();
    }
    from = lf + 1;
  }
}

void Encoder::finish(std::string& stored) {
  if (!partial_.empty() || overlong_) encode_line(partial_, false, stored);
  partial_.clear();
}

bool encode_source(std::string_view source, bool raw, std::string& stored, std::vector<Problem>& problems) {
  stored.clear();
  Encoder encoder(raw);
  encoder.feed(source, stored);
  encoder.finish(stored);
  problems = encoder.problems();
  if (!problems.empty()) stored.clear();
  return problems.empty();
}

bool encode_stream(std::FILE* in, bool raw, const Writer& write, std::vector<Problem>& problems, std::string& error) {
  Encoder encoder(raw);
  std::vector<char> block(io_block_bytes);
  std::string stored;
  bool written = true;
  for (;;) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), in);
    if (got == 0) break;
    encoder.feed(std::string_view(block.data(), got), stored);
    // Once a problem is found nothing more is written: the output is abandoned anyway.
    if (encoder.problems().empty() && written) written = write(stored);
    stored.clear();
  }
  encoder.finish(stored);
  problems = encoder.problems();
  if (std::ferror(in)) {
    error = "cannot read";
    return false;
  }
  if (!problems.empty()) return false;
  if (!written || !write(stored)) {
    error = "cannot write";
    return false;
  }
  return true;
}

bool decode_data_file(const std::string& path, bool raw, std::string& source, std::string& error) {
  source.clear();
  std::string text;
  const bool ok = decode_stream(
      path, raw,
      [&](std::string_view bytes) {
        text.append(bytes);
        return true;
      },
      error);
  if (ok) source = std::move(text);
  return ok;
}

}  // namespace pack
