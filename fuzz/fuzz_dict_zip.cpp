// Fuzz target: the dictzip reader and its cache of inflated chunks. The first byte chooses how
// the rest is read. Raw: the rest is the .dict.dz file itself. Built: the next bytes give a
// chunk length, how often the text repeats, a lie to tell in the header and what it says, then
// the text; the target packs the text as dictzip and plants the lie (a chunk count, a chunk
// length or size, a trailer size, a header length that is false, or the file cut short).
// Without a lie every read must give the text's own bytes (at most article_max of them), each
// chunk inflated once; with one, or on a raw file, every read must give as many bytes as asked
// (up to article_max) or fail with a reason naming the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/dict_checks.h"
#include "tests/tools/dict_fixture.h"
#include "tools/dict/dict_text.h"

namespace {

constexpr std::size_t built_header = 9;  // mode, chunk length (2), repeats, lie, its value (2), read seed (2)
constexpr unsigned repeats_max = 32;
// Chunks a built file has at most: each is inflated on its own, so thousands of tiny ones make a
// slow run and teach no more than a thousand (a header that lies may still claim 65535).
constexpr unsigned chunks_max = 1024;

enum Lie : unsigned {
  none,
  chunk_count,
  chunk_length,
  chunk_size,
  trailer_size,
  cut_short,
  extra_length,
  field_length
};

unsigned le16_at(const std::uint8_t* data) { return data[0] | static_cast<unsigned>(data[1]) << 8; }

void put_le16(std::string& bytes, std::size_t at, unsigned value) {
  if (at + 2 > bytes.size()) return;
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The dictzip header's fields, as the fixture writes them: the fixed 10 bytes, the extra
// field's length, "RA", its length, the version, the chunk length, the count, then the sizes.
constexpr std::size_t at_extra_length = 10;
constexpr std::size_t at_field_length = 14;
constexpr std::size_t at_chunk_length = 18;
constexpr std::size_t at_chunk_count = 20;
constexpr std::size_t at_sizes = 22;

void plant(std::string& file, unsigned lie, unsigned value, std::size_t chunks) {
  switch (lie) {
    case chunk_count: put_le16(file, at_chunk_count, value); break;
    case chunk_length: put_le16(file, at_chunk_length, value); break;
    case chunk_size: put_le16(file, at_sizes + 2 * (value % chunks), value >> 4); break;
    case trailer_size: put_le16(file, file.size() - 4, value); break;
    case cut_short: file.resize(file.size() - std::min<std::size_t>(file.size(), value)); break;
    case extra_length: put_le16(file, at_extra_length, value); break;
    case field_length: put_le16(file, at_field_length, value); break;
    default: break;
  }
}

// Reads that start at the beginning, inside, across a chunk's end, at the very end and past
// it, and one that asks for more than the text holds.
std::vector<std::pair<std::uint64_t, std::uint64_t>> reads(std::uint64_t size, unsigned chunk, unsigned seed) {
  return {{0, size},
          {seed % (size + 1), 1 + seed % 977},
          {chunk > 0 ? chunk - 1 : 0, 2},
          {size, 0},
          {size, 1},
          {size > 0 ? size - 1 : 0, std::uint64_t{1} << 40},
          {0, size}};
}

// A read that succeeds gives as many bytes as asked, up to the cap; one that fails says why.
void require_sound(dict::DictText& text, const std::string& path, std::uint64_t offset, std::uint64_t length) {
  std::string out;
  std::string error;
  if (text.read(offset, length, out, error)) {
    if (out.size() != std::min<std::uint64_t>(length, dict::article_max)) std::abort();
  } else {
    fuzz::require_named(error, path);
  }
}

void read_raw(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::put("fuzz.dict.dz", std::string(reinterpret_cast<const char*>(data), size));
  dict::DictText text;
  std::string error;
  if (!text.open(path, error)) {
    fuzz::require_named(error, path);
    return;
  }
  for (const auto& [offset, length] : reads(text.size(), 1, size)) require_sound(text, path, offset, length);
}

void read_built(const std::uint8_t* data, std::size_t size) {
  const std::string piece(reinterpret_cast<const char*>(data + built_header), size - built_header);
  std::string text;
  for (unsigned n = 1 + data[3] % repeats_max; n > 0; --n) text += piece;
  const auto fewest = static_cast<unsigned>(text.size() / chunks_max + 1);
  const unsigned chunk = std::max({le16_at(data + 1), fewest, 1u});
  const unsigned lie = data[4] % 8;
  const unsigned value = le16_at(data + 5);
  const unsigned seed = le16_at(data + 7);
  std::string file = fixture::dictzip(text, chunk);
  const std::size_t chunks = text.empty() ? 1 : (text.size() + chunk - 1) / chunk;
  plant(file, lie, value, chunks);
  const std::string path = fuzz::put("fuzz.dict.dz", file);
  dict::DictText zipped;
  std::string error;
  if (!zipped.open(path, error)) {
    if (lie == none) {  // a true dictzip file opens
      std::fprintf(stderr, "a true dictzip file refused: %s\n", error.c_str());
      std::abort();
    }
    fuzz::require_named(error, path);
    return;
  }
  if (lie == none && zipped.size() != text.size()) std::abort();
  for (const auto& [offset, length] : reads(zipped.size(), chunk, seed)) {
    if (lie != none) {
      require_sound(zipped, path, offset, length);
      continue;
    }
    std::string out;
    const bool within = offset <= text.size() && length <= text.size() - offset;
    if (zipped.read(offset, length, out, error) != within) std::abort();
    if (within && out != text.substr(offset, std::min<std::uint64_t>(length, dict::article_max))) std::abort();
  }
  // However the reads jumped, no chunk was inflated twice.
  if (lie == none && zipped.chunks_inflated() > chunks) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if ((data[0] & 1) != 0) read_raw(data + 1, size - 1);
  else if (size >= built_header) read_built(data, size);
  return 0;
}
