// Writing a tool's output where the user named it, without replacing what is not a plain file
// and without following anything planted beside it.
#pragma once

#include <string>
#include <string_view>

#include "platform/replace_file.h"

namespace pc {

// Writes bytes to the output path names: "-" is standard output; a character device, a FIFO,
// a socket or any other file that is not a regular one is written into as it is (never
// replaced); a regular file, or one not there yet, is replaced whole through FileReplacement
// (platform/replace_file.h), in the directory of the file a link chain ends at, so the link
// stays; an existing file keeps its permission bits. A link that the kernel's protected
// symlinks rule would not follow (link_target) is refused. False on any failure, with error
// set to "cannot write PATH: REASON" (the old content of a regular file then stays as it was).
bool write_output(const std::string& path, std::string_view bytes, std::string& error);
// The same, for a caller with no use for the reason.
bool write_output(const std::string& path, std::string_view bytes);

// The same output written a piece at a time, for tools that stream: begin, any number of
// writes, then commit. A regular file replaced takes its new content only at commit; one
// never committed keeps its old content. Each member is false once anything has failed, and
// error() then says what and why.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool begin(const std::string& path);
  bool write(std::string_view bytes);
  bool commit();
  // "cannot write PATH: REASON" (REASON the system's text for the first failure's errno, PATH
  // "standard output" for "-"); empty while nothing has failed.
  const std::string& error() const { return error_; }

 private:
  bool fail();  // records errno's reason once; always false

  std::string path_, error_;
  FileReplacement replacement_;
  bool replacing_ = false;
  int fd_ = -1;  // standard output, or a device written into as it is
  bool own_fd_ = false;
  bool failed_ = false;
};

// Writes all bytes to the descriptor, retrying after signals; false once a write fails (the
// file, pipe or terminal is gone), errno then saying why.
bool write_all(int fd, std::string_view bytes);

// Gives std::cout a buffer of its own on standard output's descriptor that keeps the reason of
// a failed write for finish_standard_output; for tools that write standard output through
// std::cout alone (C's stdout would come out of order).
void take_standard_output();

// Flushes and closes standard output at a tool's end: status when all that the tool wrote
// there got out, else 1 after "PROGRAM: cannot write standard output: REASON" on standard
// error (a full disk, /dev/full, a closed pipe).
int finish_standard_output(const char* program, int status);

}  // namespace pc
