// A directory of the test's own under the system's temporary folder, removed with its files
// when the test ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kt {

// Ties a uniquely named folder to the object's lifetime, and writes and reads files in it by name.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "kestravo") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name; on failure dir_
    // stays empty.
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  std::string path_of(const std::string& name) const { return (dir_ / name).string(); }
  std::string write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes as this statement ends, so the file is complete before its path
    // is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return path_of(name);
  }
  std::string read(const std::string& name) const { return read_path(path_of(name)); }
  static std::string read_path(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace kt
