// kestravo-sim: the daily entry program on the headless front end, for tests, authors and
// pictures. Every wait is virtual, so a run takes milliseconds whatever it waits. The calls
// and the output format are described in tools/sim/README.md.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/audio/wav.h"
#include "frontend/headless/headless.h"
#include "frontend/headless/key_script.h"
#include "tools/sim/now.h"
#include "tools/sim/snapshot.h"

namespace {

constexpr const char* usage =
    "usage: kestravo-sim [--dir DIR] [--now \"YYYY-MM-DD HH:MM:SS\"] [--keys KEYS] "
    "[--format text|cells|ansi] [--tones] [--image FILE] [--wav FILE] [--] [SWITCH...]\n";

constexpr int status_keys_ran_out = 3;
constexpr int status_wrong_call = 2;

struct Options {
  std::string dir = ".";
  std::string now;  // empty: the real local time
  std::string keys;
  sim::Format format = sim::Format::text;
  bool tones = false;
  std::string image, wav;
  std::vector<std::string> switches;
};

bool wrong_call(const std::string& why) {
  std::cerr << "kestravo-sim: " << why << "\n" << usage;
  return false;
}

bool parse_format(const std::string& name, sim::Format& format) {
  if (name == "text") format = sim::Format::text;
  else if (name == "cells") format = sim::Format::cells;
  else if (name == "ansi") format = sim::Format::ansi;
  else return false;
  return true;
}

bool parse_options(int argc, char** argv, Options& options) {
  bool only_switches = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (only_switches || arg.rfind("--", 0) != 0) {
      options.switches.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_switches = true;
      continue;
    }
    if (arg == "--tones") {
      options.tones = true;
      continue;
    }
    if (arg != "--dir" && arg != "--now" && arg != "--keys" && arg != "--format" && arg != "--image" && arg != "--wav")
      return wrong_call("unknown option " + arg);
    if (i + 1 >= argc) return wrong_call(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--dir") options.dir = value;
    else if (arg == "--now") options.now = value;
    else if (arg == "--keys") options.keys = value;
    else if (arg == "--image") options.image = value;
    else if (arg == "--wav") options.wav = value;
    else if (!parse_format(value, options.format)) return wrong_call("unknown format " + value);
  }
  return true;
}

// The headless front end, keeping the last screen it was asked to show: the run's machine is
// gone by the time the final snapshot is printed.
class SimFront : public pc::Headless {
 public:
  void show(const pc::VideoState& video) override {
    pc::Headless::show(video);
    last = video;
  }
  pc::VideoState last;
};

bool write_image(const std::string& path, const pc::VideoState& video) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(video.memory.data()), static_cast<std::streamsize>(video.memory.size()));
  return static_cast<bool>(out);
}

bool write_wav(const std::string& path, const SimFront& front) {
  return kwav::write_wav(path, front.tones(), front.elapsed_ms());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) return status_wrong_call;
  std::int64_t civil = 0;
  if (!sim::parse_now(options.now, civil)) {
    wrong_call("--now wants \"YYYY-MM-DD HH:MM:SS\"");
    return status_wrong_call;
  }
  std::vector<pc::Key> keys;
  std::string key_error;
  if (!pc::parse_key_script(options.keys, keys, key_error)) {
    wrong_call("--keys: " + key_error);
    return status_wrong_call;
  }

  SimFront front;
  front.set_clock(civil);
  front.add_keys(keys);
  int snapshots = 0;
  front.on_key_wait = [&](const pc::VideoState& video) {
    if (front.keys_left() > 0) std::cout << sim::snapshot(++snapshots, "key", video, options.format);
  };

  std::vector<std::string> args{options.dir + "/kestravo"};
  args.insert(args.end(), options.switches.begin(), options.switches.end());
  int status = 0;
  std::string note;
  try {
    status = run_kestravo(front, args);
  } catch (const pc::NoKeysLeft&) {
    status = status_keys_ran_out;
    note = "no keys left";
  }

  std::cout << sim::snapshot(++snapshots, "end", front.last, options.format, note);
  std::cout << "=== exit " << status << "\n";
  if (!front.err_text().empty()) {
    std::cout << "=== stderr\n" << front.err_text();
    if (front.err_text().back() != '\n') std::cout << "\n";
  }
  if (options.tones) {
    std::cout << "=== tones\n";
    for (const pc::ToneEvent& tone : front.tones()) std::cout << sim::tone_line(tone.at_ms, tone.divisor);
  }
  if (!options.image.empty() && !write_image(options.image, front.last)) {
    std::cerr << "kestravo-sim: cannot write " << options.image << "\n";
    return status_wrong_call;
  }
  if (!options.wav.empty() && !write_wav(options.wav, front)) return status_wrong_call;
  return status;
}
