// The text of a dictd dictionary: a plain NAME.dict, or a NAME.dict.dz in dictzip form. dictzip
// is gzip whose header holds a table of independently compressed chunks, so that a read inflates
// only the chunks it touches (and keeps the last one, as entries close together share it).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace dict {

class DictText {
 public:
  // Opens the text at path; a name ending in ".dz" must be dictzip. False with a reason.
  bool open(const std::string& path, std::string& error);
  // The length bytes at offset of the unpacked text. False with a reason when they are not all
  // there or cannot be inflated.
  bool read(std::uint64_t offset, std::uint64_t length, std::string& out, std::string& error);
  // The unpacked text's size in bytes.
  std::uint64_t size() const { return size_; }
  // How many chunks were inflated so far: what random access saves shows here.
  std::size_t chunks_inflated() const { return inflated_; }

 private:
  bool open_dictzip(std::string& error);
  bool load_chunk(std::size_t chunk, std::string& error);

  std::string path_;
  std::ifstream file_;
  bool zipped_ = false;
  std::uint64_t size_ = 0;
  std::uint32_t chunk_length_ = 0;          // unpacked bytes of every chunk but the last
  std::vector<std::uint64_t> chunk_start_;  // file offset of each compressed chunk, and the end
  std::size_t cached_ = SIZE_MAX;           // the chunk in cache_
  std::string cache_;
  std::size_t inflated_ = 0;
};

}  // namespace dict
