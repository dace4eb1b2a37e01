// The text of a dictd dictionary, plain or dictzip.
#include "tools/dict/dict_text.h"

#include <zlib.h>

#include <algorithm>

namespace dict {
namespace {

// gzip's header (RFC 1952) and dictzip's table in its extra field: subfield "RA", then the
// version, the chunk length, the chunk count and each chunk's compressed size, 16 bits each.
constexpr unsigned char gzip_id1 = 0x1F;
constexpr unsigned char gzip_id2 = 0x8B;
constexpr unsigned char deflate_method = 8;
constexpr unsigned char flag_hcrc = 0x02;
constexpr unsigned char flag_extra = 0x04;
constexpr unsigned char flag_name = 0x08;
constexpr unsigned char flag_comment = 0x10;
constexpr std::size_t fixed_header = 10;

unsigned le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

bool read_at(std::ifstream& file, std::uint64_t at, std::size_t count, std::string& bytes) {
  bytes.assign(count, '\0');
  file.clear();
  file.seekg(static_cast<std::streamoff>(at));
  file.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes.size() == count;
}

// The extra field's dictzip table, as chunk sizes; false when it has none.
bool find_table(const std::string& extra, unsigned& chunk_length, std::vector<unsigned>& sizes) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const std::size_t length = le16(extra, at + 2);
    if (at + 4 + length > extra.size()) return false;
    if (extra[at] == 'R' && extra[at + 1] == 'A' && length >= 6) {
      chunk_length = le16(extra, at + 6);
      const unsigned count = le16(extra, at + 8);
      if (length < 6 + 2 * static_cast<std::size_t>(count) || chunk_length == 0) return false;
      for (unsigned i = 0; i < count; ++i) sizes.push_back(le16(extra, at + 10 + 2 * i));
      return true;
    }
    at += 4 + length;
  }
  return false;
}

// Skips a zero-terminated field of the header from at; false when the file ends first.
bool skip_zero_ended(std::ifstream& file, std::uint64_t& at) {
  file.clear();
  file.seekg(static_cast<std::streamoff>(at));
  for (char c = 1; file.get(c);) {
    ++at;
    if (c == '\0') return true;
  }
  return false;
}

}  // namespace

bool DictText::open(const std::string& path, std::string& error) {
  path_ = path;
  file_.open(path, std::ios::binary);
  if (!file_) {
    error = path + ": cannot open";
    return false;
  }
  zipped_ = path.size() > 3 && path.compare(path.size() - 3, 3, ".dz") == 0;
  if (zipped_) return open_dictzip(error);
  file_.seekg(0, std::ios::end);
  size_ = static_cast<std::uint64_t>(file_.tellg());
  return true;
}

bool DictText::open_dictzip(std::string& error) {
  const std::string not_dictzip = path_ +
      ": not a dictzip file (a gzip file without its table of chunks); "
      "gunzip it to a plain .dict, or pack it again with dictzip";
  std::string head;
  if (!read_at(file_, 0, fixed_header, head) || static_cast<unsigned char>(head[0]) != gzip_id1 ||
      static_cast<unsigned char>(head[1]) != gzip_id2 || head[2] != deflate_method) {
    error = path_ + ": not a gzip file, so not dictzip either";
    return false;
  }
  const auto flags = static_cast<unsigned char>(head[3]);
  std::string extra;
  std::vector<unsigned> sizes;
  unsigned chunk_length = 0;
  if (!(flags & flag_extra) || !read_at(file_, fixed_header, 2, extra) ||
      !read_at(file_, fixed_header + 2, le16(extra, 0), extra) || !find_table(extra, chunk_length, sizes) ||
      sizes.empty()) {
    error = not_dictzip;
    return false;
  }
  std::uint64_t at = fixed_header + 2 + extra.size();
  if (((flags & flag_name) && !skip_zero_ended(file_, at)) || ((flags & flag_comment) && !skip_zero_ended(file_, at))) {
    error = path_ + ": truncated gzip header";
    return false;
  }
  if (flags & flag_hcrc) at += 2;
  chunk_length_ = chunk_length;
  chunk_start_.assign(1, at);
  for (const unsigned size : sizes) chunk_start_.push_back(chunk_start_.back() + size);
  // gzip's trailer gives the size modulo 2^32; the table says which multiple of it is meant.
  file_.clear();
  file_.seekg(0, std::ios::end);
  const auto file_size = static_cast<std::uint64_t>(file_.tellg());
  std::string trailer;
  if (file_size < chunk_start_.back() + 8 || !read_at(file_, file_size - 4, 4, trailer)) {
    error = path_ + ": truncated: the file is shorter than its table of chunks says";
    return false;
  }
  const std::uint64_t low = le16(trailer, 0) | static_cast<std::uint64_t>(le16(trailer, 2)) << 16;
  const std::uint64_t most = static_cast<std::uint64_t>(chunk_length_) * sizes.size();
  size_ = low;
  while (size_ + (std::uint64_t{1} << 32) <= most) size_ += std::uint64_t{1} << 32;
  // Every chunk but the last is full.
  if (size_ > most || (sizes.size() > 1 && size_ <= most - chunk_length_)) {
    error = path_ + ": its size does not match its table of chunks";
    return false;
  }
  return true;
}

bool DictText::load_chunk(std::size_t chunk, std::string& error) {
  if (chunk == cached_) return true;
  std::string packed;
  if (!read_at(file_, chunk_start_[chunk], chunk_start_[chunk + 1] - chunk_start_[chunk], packed)) {
    error = path_ + ": truncated in chunk " + std::to_string(chunk);
    return false;
  }
  // Every chunk ends on a full flush, so it inflates on its own as raw deflate data.
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    error = "zlib could not start";
    return false;
  }
  cache_.assign(chunk_length_, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(cache_.data());
  stream.avail_out = static_cast<uInt>(cache_.size());
  const int status = inflate(&stream, Z_SYNC_FLUSH);
  ++inflated_;
  cache_.resize(cache_.size() - stream.avail_out);
  inflateEnd(&stream);
  if ((status != Z_OK && status != Z_STREAM_END) ||
      (chunk + 2 < chunk_start_.size() && cache_.size() != chunk_length_)) {
    cached_ = SIZE_MAX;
    error = path_ + ": chunk " + std::to_string(chunk) + " does not inflate";
    return false;
  }
  cached_ = chunk;
  return true;
}

bool DictText::read(std::uint64_t offset, std::uint64_t length, std::string& out, std::string& error) {
  out.clear();
  if (offset > size_ || length > size_ - offset) {
    error = path_ + ": the entry at " + std::to_string(offset) + " (" + std::to_string(length) +
        " bytes) is beyond the end of the text (" + std::to_string(size_) + " bytes)";
    return false;
  }
  if (!zipped_) {
    if (read_at(file_, offset, static_cast<std::size_t>(length), out)) return true;
    error = path_ + ": read error";
    return false;
  }
  while (out.size() < length) {
    const std::uint64_t at = offset + out.size();
    const std::size_t chunk = static_cast<std::size_t>(at / chunk_length_);
    if (chunk + 1 >= chunk_start_.size() || !load_chunk(chunk, error)) {
      if (error.empty()) error = path_ + ": beyond its last chunk";
      return false;
    }
    const std::size_t from = static_cast<std::size_t>(at % chunk_length_);
    if (from >= cache_.size()) {
      error = path_ + ": chunk " + std::to_string(chunk) + " is shorter than its table says";
      return false;
    }
    out.append(cache_, from,
               std::min<std::size_t>(cache_.size() - from, static_cast<std::size_t>(length - out.size())));
  }
  return true;
}

}  // namespace dict
