// How much a process has read, for the tests that check a run reads no more than it must.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace kt {

// The bytes this process has read from files so far (the kernel's count).
inline std::uint64_t bytes_read_so_far() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

}  // namespace kt
