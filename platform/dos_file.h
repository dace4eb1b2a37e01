// MS-DOS files, with Linux underneath.
//
// Text-mode reading drops every carriage return and ends the file at a Ctrl-Z byte; positions
// are byte offsets of the file as stored, so a position queried after a CR LF line equals the
// raw offset and a seek may land inside a line. Text-mode writing writes each line feed as
// CR LF. Names are opened without regard to case, as DOS does: when the exact name does not
// exist, a file in the same directory whose name differs only in case is used. Reading a file
// of the program directory that is not there reads it from a data directory (dos_dir.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pc {

// How a file is opened, as the PC's C library names the modes.
enum class DosMode {
  read_text,    // "rt": the file must exist
  update_text,  // "r+t": the file must exist and be writable; only reading is done here
  write_text,   // "wt": the file is created or emptied. The new content replaces the old one
                // at close, beside it and renamed over it, so an interrupted write never
                // loses the old file.
  read_binary,  // "rb"
};

// A file of the emulated PC: opened by a DOS name in the program's directories, read or
// written a line or a block at a time; every operation gives false or null when it fails.
class DosFile {
 public:
  DosFile();
  ~DosFile();  // closes the file if it is still open (a pending write is then abandoned)
  DosFile(DosFile&&) noexcept;
  DosFile& operator=(DosFile&&) noexcept;

  // Opens path; false when it cannot (missing, a directory, read-only for writing...).
  // A file whose owner-write bit is clear counts as read-only, like the DOS attribute.
  bool open(const std::string& path, DosMode mode);
  bool is_open() const;
  // Next byte (0-255), or -1 at the end of the file or on a read error.
  int getc();
  // Reads up to size-1 bytes, up to and including a line feed, and terminates the buffer.
  // Null when nothing could be read.
  char* gets(char* buffer, int size);
  // Raw bytes (binary mode); returns how many were read.
  std::size_t read(void* buffer, std::size_t count);
  bool eof() const;
  bool error() const;  // the stream reports a read error
  // Byte offset of the next byte as stored; -1 on failure.
  std::int32_t tell() const;
  // Absolute seek to a stored byte offset; false on failure (negative offset).
  bool seek(std::int32_t offset);
  // Writes bytes (text mode: LF as CR LF); false on failure.
  bool write(const char* bytes, std::size_t count);
  [[gnu::format(printf, 2, 3)]] bool printf(const char* format, ...);
  // Closes; false when closing failed (for writing: the new content could not replace the old).
  bool close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The running executable's own path, symlinks resolved ("" when it cannot be found).
std::string own_program_path();

}  // namespace pc
