// The loader's tests' fixture: data files in the program directory and the run state as
// read_config leaves it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/loader.h"
#include "list/list.h"
#include "tests/support/app_fixture.h"

namespace loader_test {

inline const std::string header = "# Sample words\nsecond header line\n";
inline const std::string entry_1 = "@W[1]\n first entry\n@@\n";
inline const std::string entry_2 = " second entry\n@@\n";

// Loading entries from data files in the program directory, the run state as read_config
// leaves it: data_file_name an 80-byte heap block.
class LoaderTest : public AppTest {
 protected:
  void use_data_file(const char* name, int advancing) {
    data_file_name = static_cast<char*>(dos_alloc(80));
    std::strcpy(data_file_name, name);
    advance = advancing;
  }
  // The entry's lines, taken out of the list and freed as the presentation does.
  static std::vector<std::string> take_lines(list_node* list) {
    std::vector<std::string> lines;
    while (auto* line = static_cast<char*>(list_pop(list))) {
      lines.emplace_back(line);
      dos_free(line);
    }
    return lines;
  }
  // load_entry's lines, or nothing when it ended the program (status then holds its status).
  std::vector<std::string> load(std::int32_t position, int& status) {
    std::vector<std::string> lines;
    status = exit_status([&] { lines = take_lines(load_entry(position)); });
    return lines;
  }
};

}  // namespace loader_test
