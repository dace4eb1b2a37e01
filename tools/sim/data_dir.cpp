// The scratch program directory of kestravo-sim --data.
#include "tools/sim/data_dir.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/replace_file.h"
#include "platform/text.h"
#include "tools/pack/files.h"
#include "tools/pack/pack.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

}  // namespace

bool DataDir::prepare(const std::string& data, bool raw, const std::string& config_dir, std::string& error) {
  std::string bytes;
  if (!pack::read_whole(data, bytes)) {
    error = data + ": cannot read";
    return false;
  }
  if (!dir_.make("kestravo-sim", error)) return false;
  const fs::path dir = dir_.path();

  std::string name = fs::path(data).filename().string();
  std::string upper = name;
  pc::upper_case(upper.data());
  if (!upper.ends_with(".DAY")) {
    std::string stored;
    std::vector<pack::Problem> problems;
    if (!pack::encode_source(bytes, raw, stored, problems)) {
      for (const pack::Problem& p : problems)
        error +=
            data + ":" + std::to_string(p.line) + ":" + std::to_string(std::max(p.column, 1)) + ": " + p.reason + "\n";
      return false;
    }
    bytes = stored;
    name = fs::path(data).stem().string() + ".DAY";
  }
  // The configuration's lines, CR LF or LF, its fourth naming this data file.
  std::vector<std::string> config = {"00000000", "0", "0"};
  std::ifstream in(fs::path(config_dir) / "KESTRAVO.CFG", std::ios::binary);
  std::vector<std::string> found;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    found.push_back(line);
  }
  if (found.size() >= 3) config.assign(found.begin(), found.begin() + 3);
  std::string config_text;
  for (const std::string& line : config) config_text += line + "\r\n";
  config_text += name + "\r\n";
  if (!pc::replace_file((dir / name).string(), bytes) ||
      !pc::replace_file((dir / "KESTRAVO.CFG").string(), config_text)) {
    error = "cannot write into the scratch directory";
    return false;
  }
  return true;
}

bool DataDir::save_config(const std::string& config_dir) const {
  std::string bytes;
  return pack::read_whole((fs::path(dir_.path()) / "KESTRAVO.CFG").string(), bytes) &&
      pc::replace_file((fs::path(config_dir) / "KESTRAVO.CFG").string(), bytes);
}

}  // namespace sim
