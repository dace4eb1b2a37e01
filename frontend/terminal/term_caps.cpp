// Reading a terminfo entry into plain strings.
#include "frontend/terminal/term_caps.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace pc {
namespace {

// Loads a terminfo entry through tinfo's global current terminal, copies its strings, flags,
// numbers and key sequences into a TermCaps, then puts the earlier terminal back, so nothing later
// depends on tinfo's state. The rest works on those copies: the tparm helpers fill in parameters,
// and padded then turns the delay marks in the result into pad characters, waiting time or
// nothing. An absent string is empty throughout, and expanding or padding it yields an empty
// string again.
std::string str_cap(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability; neither may be read as text.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

struct KeyName {
  const char* cap;
  pc::Key key;
};

// The terminfo names of the keys the PC has, with the bytes the PC gives for them.
constexpr std::array<KeyName, 23> key_names = {{
    {"kcuu1", {0, 72}}, {"kcud1", {0, 80}}, {"kcub1", {0, 75}}, {"kcuf1", {0, 77}}, {"khome", {0, 71}},
    {"kend", {0, 79}},  {"kpp", {0, 73}},   {"knp", {0, 81}},   {"kich1", {0, 82}}, {"kdch1", {0, 83}},
    {"kcbt", {0, 15}},  {"kf1", {0, 59}},   {"kf2", {0, 60}},   {"kf3", {0, 61}},   {"kf4", {0, 62}},
    {"kf5", {0, 63}},   {"kf6", {0, 64}},   {"kf7", {0, 65}},   {"kf8", {0, 66}},   {"kf9", {0, 67}},
    {"kf10", {0, 68}},  {"kf11", {0, 133}}, {"kf12", {0, 134}},
}};

void read_entry(TermCaps& caps) {
  caps.cup = str_cap("cup");
  caps.clear = str_cap("clear");
  caps.sgr0 = str_cap("sgr0");
  caps.bold = str_cap("bold");
  caps.blink = str_cap("blink");
  caps.smul = str_cap("smul");
  caps.setaf = str_cap("setaf");
  caps.setab = str_cap("setab");
  caps.civis = str_cap("civis");
  caps.cnorm = str_cap("cnorm");
  caps.cvvis = str_cap("cvvis");
  caps.ss = str_cap("Ss");
  caps.se = str_cap("Se");
  caps.bel = str_cap("bel");
  caps.smam = str_cap("smam");
  caps.rmam = str_cap("rmam");
  caps.ich1 = str_cap("ich1");
  caps.smir = str_cap("smir");
  caps.rmir = str_cap("rmir");
  caps.ind = str_cap("ind");
  caps.rev = str_cap("rev");
  caps.invis = str_cap("invis");
  caps.ech = str_cap("ech");
  caps.el = str_cap("el");
  caps.hpa = str_cap("hpa");
  caps.cuf = str_cap("cuf");
  caps.cub = str_cap("cub");
  caps.cuf1 = str_cap("cuf1");
  caps.cub1 = str_cap("cub1");
  caps.cr = str_cap("cr");
  caps.pad = str_cap("pad");
  // tigetflag gives -1 for a name that is not a boolean capability, so only a positive result
  // counts as set.
  caps.bce = tigetflag("bce") > 0;
  caps.xon = tigetflag("xon") > 0;
  caps.npc = tigetflag("npc") > 0;
  // An absent number comes back negative; clamped to 0 it reads as no padding speed.
  caps.pb = std::max(0, tigetnum("pb"));
  caps.colors = tigetnum("colors");
  caps.entry_rows = tigetnum("lines");
  caps.entry_cols = tigetnum("cols");
  caps.am = tigetflag("am") > 0;
  caps.xenl = tigetflag("xenl") > 0;
  caps.rgb = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
  caps.key_caps.clear();
  for (const KeyName& k : key_names) {
    // An absent key gives an empty string, which the size test below drops too.
    std::string seq = str_cap(k.cap);
    // A key that is one plain byte (kbs, a back-tab of ^I) is the parser's own business.
    if (seq.size() > 1) caps.key_caps.push_back({std::move(seq), k.key});
  }
}

}  // namespace

bool load_term_caps(const char* term, TermCaps& caps, std::string& error) {
  int status = 0;
  // setupterm replaces the global cur_term, so the caller's is kept to be put back on both paths.
  TERMINAL* const before = cur_term;
  // The descriptor is only used for the size; -1 keeps setupterm from touching any tty.
  if (setupterm(term, -1, &status) != OK) {
    error = status == 0 ? "is not known to terminfo" : "has no terminfo database";
    set_curterm(before);
    return false;
  }
  // This also resets baud to 0, so a caller must set the line speed after loading, not before.
  caps = TermCaps{};
  caps.name = term != nullptr ? term : (termname() != nullptr ? termname() : "");
  read_entry(caps);
  // The entry is freed only once it is no longer current and read_entry has copied its strings.
  TERMINAL* const mine = set_curterm(before);
  del_curterm(mine);
  if (caps.cup.empty()) {
    error = "cannot move the cursor (no cup in terminfo)";
    return false;
  }
  return true;
}

std::string padded(const TermCaps& caps, const std::string& cap, int affected, int& delay_ms) {
  if (cap.find("$<") == std::string::npos) return cap;
  // An unknown speed (baud 0) never reaches a positive pb, so only mandatory delays count then.
  const bool normal_delay = !caps.xon && caps.pb > 0 && caps.baud >= caps.pb;
  std::string out;
  std::size_t i = 0;
  while (i < cap.size()) {
    const bool delay = cap.compare(i, 2, "$<") == 0 && i + 2 < cap.size() &&
        (std::isdigit(static_cast<unsigned char>(cap[i + 2])) != 0 || cap[i + 2] == '.');
    const std::size_t close = delay ? cap.find('>', i) : std::string::npos;
    // A "$<" without a number or a closing '>' is ordinary text and is copied byte by byte.
    if (close == std::string::npos) {
      out += cap[i++];
      continue;
    }
    // Milliseconds, perhaps with tenths after a point, then the flags.
    int tenths = 0;
    bool after_point = false, tenth_read = false, per_line = false, mandatory = false;
    for (std::size_t k = i + 2; k < close; ++k) {
      const char c = cap[k];
      const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
      if (digit && !after_point) tenths = tenths * 10 + (c - '0');
      if (digit && after_point && !tenth_read) {
        tenths = tenths * 10 + (c - '0');
        tenth_read = true;
      }
      if (c == '.') after_point = true;
      if (c == '*') per_line = true;
      if (c == '/') mandatory = true;
    }
    // Tenths throughout: "$<5>" reads 5 and becomes 50, while "$<2.5*>" reads 25 and for 3 lines
    // becomes 75.
    if (!tenth_read) tenths *= 10;
    if (per_line) tenths *= std::max(affected, 1);
    // Skipping the mark before the tests cuts it out even when its delay is not due.
    i = close + 1;
    if (!mandatory && !normal_delay) continue;
    if (caps.npc) {
      // Rounded up so that the wait is never short: 75 tenths add 8 ms.
      delay_ms += (tenths + 9) / 10;
      continue;
    }
    // For example, 50 tenths at 9600 baud give 480000 / 90000, so 5 pad characters.
    const long count = static_cast<long>(tenths) * caps.baud / 90000;  // 9 bits a character
    out.append(static_cast<std::size_t>(count), caps.pad.empty() ? '\0' : caps.pad[0]);
  }
  return out;
}

std::string padded(const TermCaps& caps, const std::string& cap) {
  int ignored = 0;
  return padded(caps, cap, 1, ignored);
}

std::string tparm1(const std::string& cap, int p1) {
  if (cap.empty()) return "";
  // The result lies in tinfo's own buffer, which the next expansion may overwrite, so it is
  // returned as a copy.
  const char* out = tiparm(cap.c_str(), p1);
  return out != nullptr ? out : "";
}

std::string tparm2(const std::string& cap, int p1, int p2) {
  if (cap.empty()) return "";
  const char* out = tiparm(cap.c_str(), p1, p2);
  return out != nullptr ? out : "";
}

}  // namespace pc
