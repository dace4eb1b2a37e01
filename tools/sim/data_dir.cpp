// The scratch program directory of kestravo-sim --data.
#include "tools/sim/data_dir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/output_file.h"
#include "platform/replace_file.h"
#include "platform/text.h"
#include "tools/pack/files.h"
#include "tools/pack/pack.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Builds a scratch program directory around one data file and later copies its configuration back.
// prepare() opens the data before making the directory, so an unreadable file leaves nothing
// behind, then has copy_data() copy or encode it. That call also sets name_, which the
// configuration's fourth line needs, so the configuration is written last. save_config() reads
// that same file once the run is over.
bool DataDir::prepare(const std::string& data, bool raw, const std::string& config_dir, std::string& error) {
  std::FILE* in = std::fopen(data.c_str(), "rb");
  if (in == nullptr) {
    error = "cannot read " + data + ": " + std::strerror(errno);
    return false;
  }
  const bool made = dir_.make("kestravo-sim", error) && copy_data(in, data, raw, error);
  std::fclose(in);
  if (!made) return false;
  // The configuration's first three lines, its fourth naming this data file.
  std::vector<std::string> config = pack::read_head_lines((fs::path(config_dir) / "KESTRAVO.CFG").string(), 3);
  if (config.size() < 3) config = {"00000000", "0", "0"};
  std::string config_text;
  for (const std::string& line : config) config_text += line + "\r\n";
  config_text += name_ + "\r\n";
  if (!pc::write_output((fs::path(dir_.path()) / "KESTRAVO.CFG").string(), config_text, error)) return false;
  return true;
}

// A data file (a name ending in ".DAY") is copied as it is, a source encoded on the way, a
// block at a time either way: memory stays flat whatever the file's size.
bool DataDir::copy_data(std::FILE* in, const std::string& data, bool raw, std::string& error) {
  name_ = fs::path(data).filename().string();
  std::string upper = name_;
  // Only this copy is upper-cased, for the suffix test; name_ keeps the user's spelling.
  pc::upper_case(upper.data());
  const bool source = !upper.ends_with(".DAY");
  // The directory part and last extension go: "texts/june.txt" becomes "june.DAY".
  if (source) name_ = fs::path(data).stem().string() + ".DAY";
  pc::OutputFile out;
  if (!out.begin((fs::path(dir_.path()) / name_).string())) {
    error = out.error();
    return false;
  }
  const pack::Writer write = [&](std::string_view bytes) { return out.write(bytes); };
  std::vector<pack::Problem> problems;
  std::string why;
  bool ok = true;
  if (source) {
    ok = pack::encode_stream(in, raw, write, problems, why);
  } else {
    std::vector<char> block(64 * 1024);
    for (std::size_t got; ok && (got = std::fread(block.data(), 1, block.size(), in)) > 0;)
      ok = write(std::string_view(block.data(), got));
  }
  // Tested before the problems, so that a failed read is reported as such and not as mistakes in a
  // source cut short.
  if (std::ferror(in)) {
    error = "cannot read " + data + ": " + std::strerror(errno);
    return false;
  }
  for (const pack::Problem& p : problems)
    error += data + ":" + std::to_string(p.line) + ":" + std::to_string(std::max(p.column, 1)) + ": " + p.reason + "\n";
  // Returning before commit() keeps a source with problems from being taken as a finished data
  // file. A column below 1 was printed as 1.
  if (!problems.empty()) return false;
  if (!ok || !out.commit()) {
    error = out.error();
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
