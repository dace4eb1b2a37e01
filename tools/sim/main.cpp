// kestravo-sim: the daily entry program on the headless front end, for tests, authors and
// pictures. Every wait is virtual, so a run takes milliseconds whatever it waits. The calls
// and the output format are described in tools/sim/README.md.
#include <getopt.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/audio/wav.h"
#include "frontend/headless/headless.h"
#include "frontend/headless/key_script.h"
#include "frontend/picture/frame.h"
#include "platform/command_line.h"
#include "platform/output_file.h"
#include "screen/image.h"
#include "tools/pack/files.h"
#include "tools/pack/images.h"
#include "tools/sim/data_dir.h"
#include "tools/sim/now.h"
#include "tools/sim/pictures.h"
#include "tools/sim/snapshot.h"

namespace {

// Turns a command line into one headless run of the program and reports what it showed. Options,
// start time and key script are all checked before anything is created or run. With --data the run
// moves to a scratch directory, which must live until its configuration has been copied back. A
// FrameRecorder feeds the keys and records screens, tones and time; from it come the shots that go
// to standard output, and then the files the options name. The exit status is the program's unless
// the keys ran out or something here failed.
constexpr const char* program = "kestravo-sim";

constexpr const char* usage =
    "Usage: kestravo-sim [OPTION...] [--] [SWITCH...]\n"
    "Runs KESTRAVO headless in virtual time and prints every screen it shows.\n"
    "\n"
    "  --dir=DIR        the program's directory, with KESTRAVO.CFG and the data files\n"
    "                   (default .)\n"
    "  --now=\"YYYY-MM-DD HH:MM:SS\"\n"
    "                   the local time the virtual clock starts at (default: now)\n"
    "  --keys=KEYS      the keys to press, with \\r \\n \\e \\t \\\\ \\xHH and <Name>\n"
    "  --data=FILE      run this data file, or this source encoded on the fly, in a\n"
    "                   scratch program directory (KESTRAVO.CFG read from --dir)\n"
    "  --raw            a --data source is code page 437 bytes, not UTF-8\n"
    "  --image-dir=DIR  look for ~RIF's images in DIR (default: the current directory)\n"
    "  --format=FORMAT  the screens as text (default), cells, ansi or html (one\n"
    "                   self-contained page)\n"
    "  --frames         a snapshot at every change of the screen, stamped with its\n"
    "                   virtual time in ms, in place of one per key\n"
    "  --tones          list the speaker's tones after the screens\n"
    "  --image=FILE     save the last screen as a 4000-byte screen image\n"
    "  --png=FILE       save the last screen as a 720 x 400 PNG (with --frames, every\n"
    "                   frame: FILE-0001.png, ...)\n"
    "  --cast=FILE      save the whole run as an asciicast v2 recording\n"
    "  --wav=FILE       save the speaker's sound as a WAV file\n"
    "  -h, --help       show this help and end\n"
    "  -V, --version    show the version and end\n"
    "A value may also follow its option as the next word. SWITCH: the program's own,\n"
    "/S /O /F /Q.\n"
    "\n"
    "Without --keys the run answers every wait itself: a space at a prompt, the current\n"
    "data file's name at the dialog.\n"
    "\n"
    "Exit status: the program's (0, 1, 16), 3 when the --keys ran out, 2 for a wrong\n"
    "call or a file that could not be written, 1 when standard output could not be.\n"
    "See kestravo-sim(1).\n";

// Told apart from the program's own statuses 0, 1 and 16, so a script can see that the run was cut
// short and not ended by the program.
constexpr int status_keys_ran_out = 3;
constexpr int status_wrong_call = 2;

// The defaults describe a run without options. For the output files an empty name means the output
// was not asked for, and an empty data means the run uses dir itself.
struct Options {
  std::string dir = ".";
  // Needed besides dir because "." may be the default or the user's choice: a --data run writes
  // its configuration back only when --dir was really given.
  bool dir_given = false;
  std::string data, image_dir;
  bool raw = false, frames = false;
  std::string png, cast;
  std::string now;  // empty: the real local time
  std::string keys;
  bool keys_given = false;  // without --keys the run answers every wait itself
  sim::Format format = sim::Format::text;
  bool tones = false;
  std::string image, wav;
  std::vector<std::string> switches;
};

// Only prints; each caller returns the failing status itself.
void wrong_call(const std::string& why) { std::cerr << pc::try_help_text(program, why); }

// Returns false in every case, so that a function can report and fail in one statement: return
// complain(error).
bool complain(const std::string& why) {
  std::cerr << program << ": " << why << '\n';
  return false;
}

// Leaves format as it was when the name is unknown. Names are matched exactly, so "HTML" is
// refused.
bool parse_format(const std::string& name, sim::Format& format) {
  if (name == "text") format = sim::Format::text;
  else if (name == "cells") format = sim::Format::cells;
  else if (name == "ansi") format = sim::Format::ansi;
  else if (name == "html") format = sim::Format::html;
  else return false;
  return true;
}

// getopt_long returns these values through the same int as the short options, so they have to stay
// clear of the characters 'h', 'V', '?' and ':'.
enum LongOption {
  opt_dir = pc::first_long_option,
  opt_now,
  opt_keys,
  opt_format,
  opt_tones,
  opt_image,
  opt_wav,
  opt_data,
  opt_raw,
  opt_image_dir,
  opt_frames,
  opt_png,
  opt_cast,
  opt_help,
  opt_version
};
// What is left to do after the options: run goes on, answered ends with status 0 because help or
// version was printed, wrong ends with status 2 after a message.
enum class Parsed { run, answered, wrong };

// The null third field makes getopt_long return the fourth, which parse_options() switches on, so
// a new option needs an enumerator, a row here and a case there. The order of the rows does not
// matter, but the all-zero row must stay last, as it ends the table.
constexpr option long_options[] = {
    {"dir", required_argument, nullptr, opt_dir},
    {"now", required_argument, nullptr, opt_now},
    {"keys", required_argument, nullptr, opt_keys},
    {"format", required_argument, nullptr, opt_format},
    {"tones", no_argument, nullptr, opt_tones},
    {"image", required_argument, nullptr, opt_image},
    {"wav", required_argument, nullptr, opt_wav},
    {"help", no_argument, nullptr, opt_help},
    {"data", required_argument, nullptr, opt_data},
    {"raw", no_argument, nullptr, opt_raw},
    {"image-dir", required_argument, nullptr, opt_image_dir},
    {"frames", no_argument, nullptr, opt_frames},
    {"png", required_argument, nullptr, opt_png},
    {"cast", required_argument, nullptr, opt_cast},
    {"version", no_argument, nullptr, opt_version},
    {nullptr, 0, nullptr, 0},
};

// Options may stand before, between or after the program's switches; "--" ends them.
Parsed parse_options(int argc, char** argv, Options& options) {
  opterr = 0;  // the refusals are said as every KESTRAVO tool says them
  // The leading ':' makes getopt_long return ':' for a missing value, where an unknown option
  // gives '?'. Both reach the default case, which hands the code to option_refusal() for the
  // message.
  for (int opt; (opt = getopt_long(argc, argv, ":hV", long_options, nullptr)) != -1;) {
    switch (opt) {
      case 'h':
      case opt_help: std::cout << usage; return Parsed::answered;
      case 'V':
      case opt_version: std::cout << pc::version_text(program); return Parsed::answered;
      case opt_dir:
        options.dir = optarg;
        options.dir_given = true;
        break;
      case opt_data: options.data = optarg; break;
      case opt_raw: options.raw = true; break;
      case opt_image_dir: options.image_dir = optarg; break;
      case opt_frames: options.frames = true; break;
      case opt_png: options.png = optarg; break;
      case opt_cast: options.cast = optarg; break;
      case opt_now: options.now = optarg; break;
      case opt_keys:
        options.keys = optarg;
        options.keys_given = true;
        break;
      case opt_tones: options.tones = true; break;
      case opt_image: options.image = optarg; break;
      case opt_wav: options.wav = optarg; break;
      case opt_format:
        // A known name leaves the switch here; falling past this line means the value was refused.
        if (parse_format(optarg, options.format)) break;
        wrong_call(std::string("--format wants text, cells, ansi or html, not '") + optarg + "'");
        return Parsed::wrong;
      default: wrong_call(pc::option_refusal(opt, argv)); return Parsed::wrong;
    }
  }
  // getopt_long has moved the words that are not options to the end of argv, in their order, and
  // optind is the first of them. So "/S --raw /Q" leaves "/S" and "/Q".
  options.switches.assign(argv + optind, argv + argc);
  return Parsed::run;
}

// The current data file's name, as the configuration in dir names it (the program's first
// run writes SAMPLE-A.DAY), which a run that answers its own waits gives at the dialog: the
// file starts over.
std::string current_data_file(const std::string& dir) {
  const std::vector<std::string> lines = pack::read_head_lines(dir + "/KESTRAVO.CFG", 4);
  // A configuration with fewer than four lines, or none at all, counts as a first run, and so does
  // an empty fourth line.
  return lines.size() == 4 && !lines[3].empty() ? lines[3] : "SAMPLE-A.DAY";
}

// A run that answers its own waits stops answering after this many, so that one that keeps
// asking ends as a run whose keys ran out.
constexpr int most_answers = 100000;

// Writes each output the options name, saying on standard error why one could not be.
bool write_outputs(const Options& options, const pc::FrameRecorder& front, const std::vector<sim::Shot>& shots,
                   const std::string& title) {
  std::string error;
  // The last recorded screen, used for the screen image. The outputs are tried in a fixed order,
  // image, PNG, cast, WAV, and the first failure ends the function, so those after it are not
  // written.
  const pc::VideoState& last = front.last();
  if (!options.image.empty() &&
      !pc::write_output(options.image,
                        std::string_view(reinterpret_cast<const char*>(last.memory.data()), last.memory.size()), error))
    return complain(error);
  if (!options.png.empty()) {
    // Relies on run() having added the "end" shot last: shots is then never empty and end() - 1 is
    // valid.
    std::vector<sim::Shot> pictures(shots.end() - 1, shots.end());  // the last screen
    // With --frames the "end" shot is left out, since it is not one of the recorded frames: three
    // frames and the end give three pictures, not four.
    if (options.frames) pictures.assign(shots.begin(), shots.end() - 1);
    if (!sim::write_pngs(options.png, pictures, error)) return complain(error);
  }
  if (!options.cast.empty() && !sim::write_cast(options.cast, front.frames(), title, error)) return complain(error);
  if (!options.wav.empty() && !kwav::write_wav(options.wav, front.tones(), front.elapsed_ms(), error))
    return complain(error);
  return true;
}

int run(int argc, char** argv) {
  Options options;
  const Parsed parsed = parse_options(argc, argv, options);
  // Help and version end here with 0, before the time and keys are looked at.
  if (parsed != Parsed::run) return parsed == Parsed::answered ? 0 : status_wrong_call;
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

  // Declared at function level because the directory goes away with this object, and both the run
  // and save_config() still need it.
  sim::DataDir data_dir;
  std::string program_dir = options.dir;
  if (!options.data.empty()) {
    std::string error;
    if (!data_dir.prepare(options.data, options.raw, options.dir, error)) {
      // The problems of a source come as whole lines that already end in a newline; other reasons
      // do not, and get one here.
      std::cerr << "kestravo-sim: " << error << (error.ends_with("\n") ? "" : "\n");
      return status_wrong_call;
    }
    program_dir = data_dir.path();
  }
  // ~RIF's images are found as the program finds them beside its data file: here, then the
  // data file's own folder, then the user's and the system's data directories.
  pc::MachineConfig machine;
  // An explicit --image-dir takes precedence, so the data file's folder is then not set up as a
  // place to search.
  if (!options.data.empty() && options.image_dir.empty())
    machine.home = pack::data_file_home(program_dir, options.data);

  pc::FrameRecorder front;
  front.set_clock(civil);
  front.add_keys(keys);
  // The answer is the data file's name followed by Enter. The name is read from program_dir, so
  // with --data it is the one prepare() wrote into the scratch configuration.
  if (!options.keys_given) front.answer_every_wait(current_data_file(program_dir) + "\r", most_answers);
  std::vector<sim::Shot> shots;
  // Wraps the handler already in place instead of replacing it: the capture copies the old one
  // before the assignment. This therefore has to come after answer_every_wait(), or its answers
  // would not be part of the chain.
  front.on_key_wait = [&, answer = front.on_key_wait](const pc::VideoState& video) {
    if (answer) answer(video);
    // The answer runs first, so that the count of keys left is taken after it. A wait with no key
    // left takes no shot here; its screen is the one the "end" shot shows. With --frames the shots
    // come from the recorded frames after the run.
    if (!options.frames && front.keys_left() > 0) shots.push_back({"key", "", video, front.elapsed_ms()});
  };

  // The first argument stands for the program's own path, which is how the directory chosen above
  // reaches run_kestravo(). The switches follow it in the order given.
  std::vector<std::string> args{program_dir + "/kestravo"};
  args.insert(args.end(), options.switches.begin(), options.switches.end());
  int status = 0;
  std::string note;
  try {
    status = run_kestravo(front, args, machine, options.image_dir);
  } catch (const pc::NoKeysLeft&) {
    // Running out of keys ends the run but is not treated as a failure here: the screens so far
    // are still printed and saved, the note marks the last one, and the status becomes 3.
    status = status_keys_ran_out;
    note = "no keys left";
  }
  // Without --dir the user's configuration stays untouched, even though it was read from the
  // current directory. This also happens after the keys ran out, and a failure returns before any
  // screen is printed.
  if (!options.data.empty() && options.dir_given && !data_dir.save_config(options.dir)) {
    std::cerr << "kestravo-sim: cannot write " << options.dir << "/KESTRAVO.CFG\n";
    return status_wrong_call;
  }

  if (options.frames)
    for (const pc::Frame& frame : front.frames())
      shots.push_back({"frame " + std::to_string(frame.at_ms) + "ms", "", frame.video, frame.at_ms});
  // Added last in every run, whatever the format; write_outputs() counts on that position.
  shots.push_back({"end", note, front.last(), front.elapsed_ms()});
  std::string trailer = "=== exit " + std::to_string(status) + "\n";
  if (!front.err_text().empty()) {
    // The program's error text may lack a final newline; one is added below so that the tones
    // section starts on its own line.
    trailer += "=== stderr\n" + front.err_text();
    if (front.err_text().back() != '\n') trailer += "\n";
  }
  if (options.tones) {
    trailer += "=== tones\n";
    for (const pc::ToneEvent& tone : front.tones()) trailer += sim::tone_line(tone.at_ms, tone.divisor);
  }
  const std::string title = "KESTRAVO " + (options.now.empty() ? std::string("today") : options.now);
  std::cout << sim::shots_text(shots, options.format, title, trailer);

  // Standard output has been filled by now, so a file that cannot be written does not cost the
  // user the screens. Its status 2 replaces the program's own.
  if (!write_outputs(options, front, shots, title)) return status_wrong_call;
  return status;
}

}  // namespace

int main(int argc, char** argv) { return pc::run_tool(program, run, argc, argv); }
