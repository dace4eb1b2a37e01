// The text of a dictd dictionary, plain or dictzip.
#include "tools/dict/dict_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>

#include "tools/dict/read_file.h"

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

// What the inflated chunks kept may take in all: a whole dictionary as large as GCIDE's text,
// so that no chunk of it is inflated twice in a run.
constexpr std::size_t kept_max_bytes = std::size_t{64} << 20;

unsigned le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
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

// The end of a zero-terminated field of the header that starts at at, or npos when the header
// ends first.
std::size_t zero_ended_end(const std::string& header, std::size_t at) {
  const std::size_t zero = header.find('\0', at);
  return zero == std::string::npos ? zero : zero + 1;
}

}  // namespace

DictText::~DictText() {
  if (fd_ >= 0) ::close(fd_);
}

bool DictText::read_at(std::uint64_t at, std::size_t count, std::string& bytes, std::string& error) {
  bytes.assign(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = failure(path_, "cannot read");
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  if (got == count) return true;
  error = path_ + ": truncated: the file ends before the bytes its index or its table of chunks names";
  return false;
}

bool DictText::open(const std::string& path, std::string& error) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error = failure(path, "cannot open");
    return false;
  }
  struct stat status {};
  if (fstat(fd_, &status) != 0) {
    error = failure(path, "cannot read");
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    error = S_ISDIR(status.st_mode) ? failure(path, "cannot read") : path + ": cannot read: not a regular file";
    return false;
  }
  file_size_ = static_cast<std::uint64_t>(status.st_size);
  zipped_ = path.size() > 3 && path.compare(path.size() - 3, 3, ".dz") == 0;
  if (zipped_) return open_dictzip(error);
  size_ = file_size_;
  return true;
}

bool DictText::open_dictzip(std::string& error) {
  const std::string not_dictzip = path_ +
      ": not a dictzip file (a gzip file without its table of chunks); "
      "gunzip it to a plain .dict, or pack it again with dictzip";
  // The header is at most the fixed part, a 64 KB extra field and two zero-ended names.
  constexpr std::size_t header_max = fixed_header + 2 + 65535 + 2 * 1024;
  std::string header;
  std::string ignored;
  if (!read_at(0, static_cast<std::size_t>(std::min<std::uint64_t>(file_size_, header_max)), header, error))
    return false;
  if (header.size() < fixed_header || static_cast<unsigned char>(header[0]) != gzip_id1 ||
      static_cast<unsigned char>(header[1]) != gzip_id2 || header[2] != deflate_method) {
    error = path_ + ": not a gzip file, so not dictzip either";
    return false;
  }
  const auto flags = static_cast<unsigned char>(header[3]);
  std::vector<unsigned> sizes;
  unsigned chunk_length = 0;
  const std::size_t extra_length = header.size() >= fixed_header + 2 ? le16(header, fixed_header) : 0;
  if (!(flags & flag_extra) || header.size() < fixed_header + 2 + extra_length ||
      !find_table(header.substr(fixed_header + 2, extra_length), chunk_length, sizes) || sizes.empty()) {
    error = not_dictzip;
    return false;
  }
  std::size_t at = fixed_header + 2 + extra_length;
  if (flags & flag_name) at = zero_ended_end(header, at);
  if ((flags & flag_comment) && at != std::string::npos) at = zero_ended_end(header, at);
  if (at == std::string::npos) {
    error = path_ + ": truncated gzip header";
    return false;
  }
  if (flags & flag_hcrc) at += 2;
  chunk_length_ = chunk_length;
  chunk_start_.assign(1, at);
  for (const unsigned size : sizes) chunk_start_.push_back(chunk_start_.back() + size);
  // gzip's trailer gives the size modulo 2^32; the table says which multiple of it is meant.
  std::string trailer;
  if (file_size_ < chunk_start_.back() + 8 || !read_at(file_size_ - 4, 4, trailer, ignored)) {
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

const std::string* DictText::chunk(std::size_t number, std::string& error) {
  if (const auto kept = kept_.find(number); kept != kept_.end()) return &kept->second;
  std::string packed;
  if (!read_at(chunk_start_[number], chunk_start_[number + 1] - chunk_start_[number], packed, error)) return nullptr;
  // Every chunk ends on a full flush, so it inflates on its own as raw deflate data.
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    error = path_ + ": zlib could not start";
    return nullptr;
  }
  std::string unpacked(chunk_length_, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(unpacked.data());
  stream.avail_out = static_cast<uInt>(unpacked.size());
  const int status = inflate(&stream, Z_SYNC_FLUSH);
  ++inflated_;
  unpacked.resize(unpacked.size() - stream.avail_out);
  inflateEnd(&stream);
  if ((status != Z_OK && status != Z_STREAM_END) ||
      (number + 2 < chunk_start_.size() && unpacked.size() != chunk_length_)) {
    error = path_ + ": chunk " + std::to_string(number) + " does not inflate";
    return nullptr;
  }
  // The oldest go first when the kept chunks would pass their limit.
  while (!kept_order_.empty() && (kept_order_.size() + 1) * chunk_length_ > kept_max_bytes) {
    kept_.erase(kept_order_.front());
    kept_order_.pop_front();
  }
  kept_order_.push_back(number);
  return &(kept_[number] = std::move(unpacked));
}

bool DictText::read(std::uint64_t offset, std::uint64_t length, std::string& out, std::string& error) {
  out.clear();
  if (offset > size_ || length > size_ - offset) {
    error = path_ + ": the entry at " + std::to_string(offset) + " (" + std::to_string(length) +
        " bytes) is beyond the end of the text (" + std::to_string(size_) + " bytes)";
    return false;
  }
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, article_max));
  if (!zipped_) return read_at(offset, wanted, out, error);
  while (out.size() < wanted) {
    const std::uint64_t at = offset + out.size();
    const auto number = static_cast<std::size_t>(at / chunk_length_);
    if (number + 1 >= chunk_start_.size()) {
      error = path_ + ": beyond its last chunk";
      return false;
    }
    const std::string* unpacked = chunk(number, error);
    if (unpacked == nullptr) return false;
    const auto from = static_cast<std::size_t>(at % chunk_length_);
    if (from >= unpacked->size()) {
      error = path_ + ": chunk " + std::to_string(number) + " is shorter than its table says";
      return false;
    }
    out.append(*unpacked, from, std::min(unpacked->size() - from, wanted - out.size()));
  }
  return true;
}

}  // namespace dict
