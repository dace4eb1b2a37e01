// Whether a file is a data file or a source, told by its bytes whatever its name.
#pragma once

#include <string>
#include <string_view>

namespace pack {

// Why the first bytes of a file show it is no data file but most likely a source: lines that
// end in a line feed alone (a data file's end in CR LF), or letters that read as plain text as
// they stand and read less so deciphered. Empty when the bytes may be a data file's.
std::string not_data_bytes(std::string_view head);

// not_data_bytes of the first 64 KiB of the file at path; empty too when it cannot be read
// (the reader that follows says why).
std::string not_a_data_file(const std::string& path);

}  // namespace pack
