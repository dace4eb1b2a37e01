// kestravo-sim --data: a scratch program directory that holds the data file to run, so that
// nothing has to be copied beside the program.
#pragma once

#include <cstdio>
#include <string>

#include "platform/temp_dir.h"

namespace sim {

class DataDir {
 public:
  DataDir() = default;  // the scratch directory goes with it, or with a SIGINT, SIGTERM, SIGHUP
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;

  // Makes the directory and puts the data file in it: a name ending in ".DAY" (any case) is
  // copied as it is, any other file is a source and is encoded first (NAME.DAY from its
  // name). KESTRAVO.CFG is config_dir's, its data-file line naming this file, or a first
  // run's when config_dir has none. False, with a reason (a source's problems as
  // FILE:LINE:COL: reason lines), when it cannot.
  bool prepare(const std::string& data, bool raw, const std::string& config_dir, std::string& error);

  const std::string& path() const { return dir_.path(); }
  // Copies the configuration the run left back into config_dir; false when it cannot.
  bool save_config(const std::string& config_dir) const;

 private:
  bool copy_data(std::FILE* in, const std::string& data, bool raw, std::string& error);

  pc::TempDir dir_;
  std::string name_;  // the data file's name in the directory
};

}  // namespace sim
