// The text of a dictd dictionary: a plain NAME.dict, or a NAME.dict.dz in dictzip form. dictzip
// is gzip whose header holds a table of independently compressed chunks, so that a read inflates
// only the chunks it touches; each chunk is inflated once and kept, up to a fixed amount.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace dict {

// The most of one article that is read: some fifty screens, more than any entry can show, so
// that an index line claiming gigabytes costs no more than this.
constexpr std::size_t article_max = 65536;

class DictText {
 public:
  DictText() = default;
  ~DictText();
  DictText(const DictText&) = delete;
  DictText& operator=(const DictText&) = delete;

  // Opens the text at path; a name ending in ".dz" must be dictzip. False with a reason
  // ("PATH: cannot open: strerror" and the like).
  bool open(const std::string& path, std::string& error);
  // The length bytes at offset of the unpacked text, but at most article_max of them. False
  // with a reason when they are not all there or cannot be inflated.
  bool read(std::uint64_t offset, std::uint64_t length, std::string& out, std::string& error);
  // The unpacked text's size in bytes.
  std::uint64_t size() const { return size_; }
  // How many chunks were inflated so far: what random access saves shows here.
  std::size_t chunks_inflated() const { return inflated_; }

 private:
  bool open_dictzip(std::string& error);
  bool read_at(std::uint64_t at, std::size_t count, std::string& bytes, std::string& error);
  // The unpacked chunk, inflated now or kept from before; null with a reason.
  const std::string* chunk(std::size_t number, std::string& error);

  std::string path_;
  int fd_ = -1;
  bool zipped_ = false;
  std::uint64_t size_ = 0;
  std::uint64_t file_size_ = 0;
  std::uint32_t chunk_length_ = 0;                     // unpacked bytes of every chunk but the last
  std::vector<std::uint64_t> chunk_start_;             // file offset of each compressed chunk, and the end
  std::unordered_map<std::size_t, std::string> kept_;  // inflated chunks by number
  std::deque<std::size_t> kept_order_;                 // their numbers, the oldest first
  std::size_t inflated_ = 0;
};

}  // namespace dict
