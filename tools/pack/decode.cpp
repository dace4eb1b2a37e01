// kestravo-pack decode: a data file back into its source a block at a time. The bytes are read
// as the program's text-mode line reader (decode_line_chars on a DosFile) reads them, without
// its call a byte: carriage returns dropped, Ctrl-Z the end of the file, and each piece of a
// line cut at line_chars_max characters, where a blank run's blanks past the cut are lost.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/datafile.h"
#include "tools/pack/pack.h"

namespace pack {
namespace {

constexpr unsigned char carriage_return = 13;
constexpr unsigned char ctrl_z = 26;
constexpr std::size_t block_bytes = 32 * 1024;  // read at a time: memory stays flat

// What a stored byte becomes in the source: deciphered, then spelt (UTF-8 of its glyph, or the
// byte itself in a raw source). At most three bytes.
struct Spelt {
  char bytes[4] = {};
  std::uint8_t size = 0;
};
using SpeltTable = std::array<Spelt, 256>;

SpeltTable make_spelt(bool raw) {
  SpeltTable table{};
  for (int b = 0; b < 256; ++b) {
    const auto plain = static_cast<unsigned char>(decipher_byte(b));
    const std::string spelt = raw ? std::string(1, static_cast<char>(plain)) : source_spelling(plain);
    Spelt& entry = table[static_cast<std::size_t>(b)];
    std::memcpy(entry.bytes, spelt.data(), std::min(spelt.size(), sizeof entry.bytes));
    entry.size = static_cast<std::uint8_t>(spelt.size());
  }
  return table;
}

const SpeltTable& spelt_table(bool raw) {
  static const SpeltTable raw_table = make_spelt(true);
  static const SpeltTable utf8_table = make_spelt(false);
  return raw ? raw_table : utf8_table;
}

// The reader's state between blocks: how far the current piece of a line is filled, and
// whether a run code waits for its count byte.
class Decoder {
 public:
  explicit Decoder(bool raw) : table_(spelt_table(raw)) {}

  // Decodes the block onto out (which must have room for three bytes a stored byte); false
  // once a Ctrl-Z has ended the file.
  bool feed(const unsigned char* block, std::size_t size, char*& out) {
    for (std::size_t i = 0; i < size; ++i) {
      const unsigned char b = block[i];
      if (b == carriage_return) continue;
      if (b == ctrl_z) return false;
      if (run_waits_) {
        run_waits_ = false;
        const int blanks = std::min(static_cast<int>(b) - run_count_base, piece_max - filled_);
        if (blanks <= 0) continue;
        std::memset(out, ' ', static_cast<std::size_t>(blanks));
        out += blanks;
        filled_ += blanks;
      } else if (b == run_code) {
        run_waits_ = true;
        continue;
      } else {
        const Spelt& spelt = table_[b];
        std::memcpy(out, spelt.bytes, 4);  // the table's four bytes; only size count
        out += spelt.size;
        filled_ = b == '\n' ? 0 : filled_ + 1;
      }
      if (filled_ == piece_max) filled_ = 0;
    }
    return true;
  }

 private:
  static constexpr int piece_max = line_chars_max;  // the reader's buffer less its zero
  const SpeltTable& table_;
  int filled_ = 0;
  bool run_waits_ = false;
};

// Decodes one block and hands what it gave to write; more becomes false once a Ctrl-Z has
// ended the file. False when write refused it.
bool decode_block(Decoder& decoder, const unsigned char* block, std::size_t size, std::vector<char>& source,
                  const Writer& write, bool& more) {
  char* out = source.data();
  more = size > 0 && decoder.feed(block, size, out);
  return out == source.data() || write(std::string_view(source.data(), static_cast<std::size_t>(out - source.data())));
}

// Room for the source of a block: two bytes of a run give at most a piece's blanks, one byte
// at most three source bytes.
constexpr std::size_t source_room = block_bytes / 2 * line_chars_max + 4;

}  // namespace

bool decode_stream(const std::string& path, bool raw, const Writer& write, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open";
    return false;
  }
  Decoder decoder(raw);
  std::vector<unsigned char> block(block_bytes);
  std::vector<char> source(source_room);
  bool ok = true;
  for (bool more = true; more;) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "read error";  // nothing read after it is written
      ok = false;
      break;
    }
    if (!decode_block(decoder, block.data(), static_cast<std::size_t>(got), source, write, more)) {
      error = "cannot write";
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

std::string decode_bytes(std::string_view stored, bool raw) {
  Decoder decoder(raw);
  std::vector<char> source(source_room);
  std::string text;
  const Writer append = [&](std::string_view bytes) {
    text.append(bytes);
    return true;
  };
  bool more = true;
  for (std::size_t at = 0; more && at < stored.size(); at += block_bytes) {
    const std::size_t size = std::min(block_bytes, stored.size() - at);
    decode_block(decoder, reinterpret_cast<const unsigned char*>(stored.data() + at), size, source, append, more);
  }
  return text;
}

}  // namespace pack
