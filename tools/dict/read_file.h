// Reading the files a dictionary and a word list are made of, without an exception and with
// the reason when it fails: a directory, a device that refuses reads or a file too large for
// what it should hold is an error with a message, never an abort.
#pragma once

#include <cstddef>
#include <string>

namespace dict {

// The bytes of the file at path ("-" is standard input), at most max_bytes of them. False with
// "PATH: cannot read: REASON" (strerror's text, or "it is larger than N bytes") when it cannot
// be read whole.
bool read_file(const std::string& path, std::size_t max_bytes, std::string& bytes, std::string& error);

// "PATH: WHAT: strerror(errno)", for the error of a call that just failed.
std::string failure(const std::string& path, const std::string& what);

}  // namespace dict
