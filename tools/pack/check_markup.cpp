// kestravo-pack check: the '^' codes and '~' commands of a text line, read with the command
// table's own shapes (screen/command.h) and the interpreter's rules for their arguments.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos_dir.h"
#include "platform/home.h"
#include "platform/text.h"
#include "screen/command_table.h"
#include "screen/image.h"
#include "screen/window.h"
#include "tools/pack/images.h"
#include "tools/pack/internal.h"

namespace pack {
namespace {

constexpr std::string_view plain_codes = "BFIRUNbfinruCc^";
constexpr std::size_t list_chars_max = 28;  // the interpreter reads that many between the brackets
constexpr std::size_t text_chars_max = 81;  // ~RIF's and ~TIT's text
constexpr int border_styles = 5;
constexpr std::uintmax_t image_bytes = 4000;

struct Line {
  const std::string& text;
  std::size_t index;
  std::vector<Finding>& findings;

  void say(std::size_t at, Severity severity, std::string message) const {
    findings.push_back({static_cast<int>(index) + 1, static_cast<int>(at) + 1, severity, std::move(message)});
  }
};

// Numbers as "%d,%d,..." reads them: blanks and a sign before each, a comma right after it.
std::vector<long> read_numbers(std::string_view list, std::size_t& used) {
  std::vector<long> values;
  std::size_t i = 0;
  used = 0;
  for (;;) {
    if (!values.empty()) {
      if (i >= list.size() || list[i] != ',') return values;
      ++i;
    }
    while (i < list.size() && std::isspace(static_cast<unsigned char>(list[i]))) ++i;
    bool negative = false;
    if (i < list.size() && (list[i] == '+' || list[i] == '-')) negative = list[i++] == '-';
    if (i >= list.size() || !std::isdigit(static_cast<unsigned char>(list[i]))) return values;
    long v = 0;
    for (; i < list.size() && std::isdigit(static_cast<unsigned char>(list[i])); ++i)
      v = (v * 10 + (list[i] - '0')) & 0xFFFF;
    values.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(negative ? -v : v)));
    used = i;
  }
}

// The bracket after a code letter or a command name at p: the index of its ']', or npos
// (said) when it has none. The interpreter takes the character after the name for the '['
// whatever it is, and looks for the ']' after it.
std::size_t closing_bracket(const Line& line, std::size_t p, const std::string& what) {
  const std::size_t open = p + 1;
  const std::size_t close = open < line.text.size() ? line.text.find(']', open + 1) : std::string::npos;
  if (close == std::string::npos) {
    line.say(open, Severity::error,
             what +
                 " has no closing ']' on its line: it does nothing, and drops the '[' and "
                 "what follows it");
    return close;
  }
  if (line.text[open] != '[')
    line.say(open, Severity::warning,
             what + " takes the character after it, \"" +
                 std::string(pc::cp437_utf8(static_cast<unsigned char>(line.text[open]))) +
                 "\", for its '[': write '[' there");
  return close;
}

// A list of count numbers after p; the values read, or empty (said) when they are not all there.
std::vector<long> number_list(const Line& line, std::size_t p, const std::string& what, int count) {
  const std::size_t close = closing_bracket(line, p, what);
  if (close == std::string::npos) return {};
  const std::string_view list = std::string_view(line.text).substr(p + 2, close - p - 2);
  if (list.size() > list_chars_max) {
    line.say(p + 2, Severity::error,
             what + " has " + std::to_string(list.size()) +
                 " characters between its brackets; "
                 "only the first 28 are read");
    return {};
  }
  std::size_t used = 0;
  std::vector<long> values = read_numbers(list, used);
  if (static_cast<int>(values.size()) < count) {
    line.say(p + 2 + used, Severity::error,
             what + " wants " + std::to_string(count) + " number" + (count == 1 ? "" : "s") +
                 " (\"%d,%d\" with no blank before a comma); " + std::to_string(values.size()) + " can be read");
    return {};
  }
  if (used < list.size())
    line.say(p + 2 + used, Severity::warning,
             what + " reads no further than here: \"" + std::string(list.substr(used)) + "\" is ignored");
  values.resize(static_cast<std::size_t>(count));
  return values;
}

// An image that cannot be shown is a warning, not an error: the program says so, waits for a
// key and goes on with the entry, and the image is a file of its own that may be put in place
// after the data file is made, so encode (which refuses every error) does not look for it.
void check_image(const Line& line, std::size_t at, const std::string& name, const std::string& source_dir) {
  // As the program opens it, in any case: beside the source (which stands for the program
  // directory), then in the user's and the system's data directories; with --image-dir in
  // that folder alone.
  const pc::ProgramHome home = image_dir.empty() ? image_home(source_dir) : pc::ProgramHome{};
  const std::string wanted = image_dir.empty() ? source_dir + name : image_path(name.c_str());
  const std::string path = pc::true_name_in(home, wanted);
  std::error_code failed;
  const std::uintmax_t size = std::filesystem::file_size(path, failed);
  if (failed) {
    std::string places;
    for (const std::string& place : pc::lookup_paths(home, wanted)) places += (places.empty() ? "" : ", ") + place;
    line.say(at, Severity::warning,
             "image \"" + name + "\" not found (looked for " + places +
                 "): the program shows its image error, waits for a key and goes on; put the image beside the data "
                 "file");
  } else if (size < image_bytes) {
    line.say(at, Severity::warning,
             "image \"" + name + "\" has " + std::to_string(size) +
                 " bytes; a screen image has 4000, so the program shows its image error, waits for a key and goes "
                 "on");
  } else if (size > image_bytes) {
    line.say(at, Severity::warning,
             "image \"" + name + "\" has " + std::to_string(size) + " bytes; only its first 4000 are shown");
  }
}

// A window's corners as ~WND, ~PUP and ^w give them (top, left, bottom, right): the program
// brings corners off the screen onto it and a bottom or right side before the top or left one
// up to it, so the window is not where the text expects it.
void check_corners(const Line& line, std::size_t at, const std::string& what, const std::vector<long>& corners) {
  const long top = corners[0], left = corners[1], bottom = corners[2], right = corners[3];
  const std::string where = what + "'s corners [" + std::to_string(top) + "," + std::to_string(left) + "," +
      std::to_string(bottom) + "," + std::to_string(right) + "]";
  if (bottom < top || right < left) {
    line.say(at, Severity::warning,
             where + ": the " +
                 (bottom < top ? "bottom row is above the top row" : "right column is left of the left column") +
                 ", so the window shrinks to one " + (bottom < top ? "row" : "column") +
                 " and its text lands elsewhere; give the corners as top,left,bottom,right");
  } else if (top < 1 || left < 1 || bottom > 25 || right > 80) {
    line.say(at, Severity::warning,
             where +
                 " does not fit the screen (rows 1-25, columns 1-80): the program cuts it to the screen and its "
                 "text lands elsewhere; keep the corners on the screen");
  }
}

// The command whose name starts at p + 1 (an image looked for as the options say); the index of
// its last character.
std::size_t command(const Line& line, std::size_t p, std::vector<bool>& opened, const CheckOptions& options) {
  if (p + 1 >= line.text.size()) {
    line.say(p, Severity::warning,
             "'~' at the end of the line starts no command: it takes the line feed as its name and shows no "
             "tilde; write \"~~\" for a tilde");
    return p;
  }
  std::string name = line.text.substr(p + 1, 3);
  pc::upper_case(name.data());
  const std::string what = "~" + name;
  CommandShape shape;
  if (name.size() < 3 || !command_shape(name.c_str(), shape)) {
    line.say(p, Severity::warning,
             "unknown command \"" + what +
                 "\": the program shows the name bright and flashing, "
                 "and what follows as text");
    return p + name.size();
  }
  const std::size_t last = p + 3;  // the name's last letter, where its argument is read from
  if (shape.args == CommandArgs::none) return last;
  if (shape.args == CommandArgs::comment) {
    const std::size_t close = line.text.find('~', last + 1);
    if (close != std::string::npos) return close;
    line.say(p, Severity::error, "~COM has no closing '~' on its line: the comment shows as text");
    return last;
  }
  if (shape.args == CommandArgs::text) {
    const std::size_t close = closing_bracket(line, last, what);
    if (close == std::string::npos) return line.text.size();
    const std::string text = line.text.substr(last + 2, close - last - 2);
    if (text.size() > text_chars_max)
      line.say(last + 2, Severity::error,
               what + "'s text has " + std::to_string(text.size()) +
                   " characters; only the first 81 are taken, the rest shows as text");
    else if (name == "RIF" && options.run_entries) check_image(line, last + 2, text, options.source_dir);
    return close;
  }
  const std::vector<long> values = number_list(line, last, what, shape.count);
  const std::size_t close = line.text.find(']', last + 2);  // as closing_bracket finds it
  if (values.empty()) return close == std::string::npos ? line.text.size() : close;
  if (shape.window_id) {
    const long id = values[0];
    if (id < 0 || id >= wid_count) {
      line.say(last + 2, Severity::error,
               "Window-ID " + std::to_string(id) + " of " + what +
                   " is outside 0-25: the program shows its TELM ERROR and waits for a key");
    } else if (name == "WND" || name == "PUP") {
      opened[static_cast<std::size_t>(id)] = true;
      check_corners(line, p, what, {values.begin() + 1, values.end()});
    } else if (!opened[static_cast<std::size_t>(id)]) {
      line.say(p, Severity::warning,
               what + "[" + std::to_string(id) +
                   "]: no earlier ~WND or ~PUP of this entry opened "
                   "Window-ID " +
                   std::to_string(id) + ", so it does nothing");
    }
  }
  if (name == "BRD" && (values[0] < 0 || values[0] >= border_styles))
    line.say(last + 2, Severity::error,
             "border style " + std::to_string(values[0]) + " is not 0-4: ~BRD draws nothing");
  return close;
}

// The '^' code at p; the index of its last character.
std::size_t code(const Line& line, std::size_t p) {
  if (p + 1 >= line.text.size()) {
    line.say(p, Severity::error,
             "'^' at the end of the line takes the line feed as its code: \"^" + std::string(pc::cp437_utf8('\n')) +
                 "\" shows and the next line runs on");
    return p;
  }
  const char c = line.text[p + 1];
  if (plain_codes.find(c) != std::string_view::npos) return p + 1;
  if (c == 'g' || c == 'w') {
    const std::vector<long> values = number_list(line, p + 1, std::string("^") + c, c == 'g' ? 2 : 4);
    if (c == 'w' && !values.empty()) check_corners(line, p, "^w", values);
    const std::size_t close = line.text.find(']', p + 3);  // as closing_bracket finds it
    return close == std::string::npos ? line.text.size() : close;
  }
  // Before anything but a letter ("mc^2", "^ "), a '^' shows as written, as it was surely
  // meant; a letter looks like a code, so a mistyped one is worth a word.
  if (std::isalpha(static_cast<unsigned char>(c)))
    line.say(p, Severity::warning,
             "\"^" + std::string(1, c) +
                 "\" is no code: both characters show as they are (\"^^\" writes one '^'; the codes are B F I R U N "
                 "b f i r u n C c g w)");
  return p + 1;
}

}  // namespace

void check_markup(const SourceLine& source_line, std::size_t i, const CheckOptions& options, std::vector<bool>& opened,
                  std::vector<Finding>& findings) {
  const Line line{source_line.bytes, i, findings};
  for (std::size_t p = 0; p < line.text.size(); ++p) {
    if (line.text[p] == '^') {
      p = code(line, p);
    } else if (line.text[p] == '~') {
      if (p + 1 < line.text.size() && line.text[p + 1] == '~') ++p;
      else p = command(line, p, opened, options);
    }
  }
}

}  // namespace pack
