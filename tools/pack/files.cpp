// Whole files in.
#include "tools/pack/files.h"

#include <fstream>
#include <iterator>

namespace pack {

bool read_whole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace pack
