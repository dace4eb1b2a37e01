// kestravo-pack check: everything in a source or a data file that would look wrong or fail
// when the program shows it, said as a compiler says it.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/pack.h"

namespace pack {

// An error keeps a file from being encoded; a warning is what the screen will show amiss.
enum class Severity { error, warning };

// One thing found, at a place of the source (line and column from 1).
struct Finding {
  int line = 0;
  int column = 1;
  Severity severity = Severity::error;
  std::string message;
  bool shown = false;  // found by presenting the entry: said after what the line says as written
};

// How kestravo-pack check reads a source and where it finds the images it names.
struct CheckOptions {
  bool raw = false;        // the source is code page 437 bytes, not UTF-8
  std::string image_dir;   // where ~RIF's files are looked for alone; empty: as the program does
  std::string source_dir;  // the checked file's folder ("" or ending in '/'), where images are looked for first
  // Off, only the source itself is judged: no entry is presented (which finds warnings only)
  // and no ~RIF image looked for (an image may be put in place after the data file is made).
  bool run_entries = true;
};

// Every finding of a source, ordered by line, then what the line says as written before what
// presenting it shows, each by column: what encode refuses, the entries'
// structure, the directives, the '^' codes and '~' commands of the text lines, the ~RIF
// images, and what running each entry through the program's presentation, headless, shows
// (text that wraps, an entry taller than its window).
std::vector<Finding> check_source(std::string_view source, const CheckOptions& options);

// The errors of the source read from in, a line at a time (memory holds one line): the same
// errors check_source finds, less the ~RIF images, ordered by line and column. The data file's
// bytes go to write, when given, a block at a time as they are made, so that encode reads
// the source once; they are the data file only when no error was found.
std::vector<Finding> source_errors(std::FILE* in, bool raw, const Writer& write = {});

// "FILE:LINE:COL: error: message" for each of the errors, as check says them, with no summary:
// how encode and schedule say why they refuse a source.
void say_errors(const std::string& file, const std::vector<Finding>& errors, std::ostream& out);

// "FILE:LINE:COL: error: message" or "warning: ..." per finding (warnings as errors, marked
// "[--werror]", when werror is set), then "FILE: N errors, M warnings". Returns the exit
// status: 1 when there is an error, else 0.
int report_findings(const std::string& file, const std::vector<Finding>& findings, bool werror, std::ostream& out);

// The whole command: reads the file (a data file when its name ends in ".DAY", in any case;
// else a source), checks it and reports on out; a file that cannot be read is said on err,
// status 1.
int check_command(const std::string& path, const CheckOptions& options, bool werror, std::ostream& out,
                  std::ostream& err);

}  // namespace pack
