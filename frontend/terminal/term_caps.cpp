// Reading a terminfo entry into plain strings.
#include "frontend/terminal/term_caps.h"

#include <curses.h>
#include <term.h>

#include <array>

namespace pc {
namespace {

std::string str_cap(const char* name) {
  const char* value = tigetstr(name);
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
  caps.colors = tigetnum("colors");
  caps.entry_rows = tigetnum("lines");
  caps.entry_cols = tigetnum("cols");
  caps.am = tigetflag("am") > 0;
  caps.xenl = tigetflag("xenl") > 0;
  caps.rgb = tigetflag("RGB") > 0 || tigetflag("Tc") > 0;
  caps.key_caps.clear();
  for (const KeyName& k : key_names) {
    std::string seq = str_cap(k.cap);
    // A key that is one plain byte (kbs, a back-tab of ^I) is the parser's own business.
    if (seq.size() > 1) caps.key_caps.push_back({std::move(seq), k.key});
  }
}

}  // namespace

bool load_term_caps(const char* term, TermCaps& caps, std::string& error) {
  int status = 0;
  TERMINAL* const before = cur_term;
  // The descriptor is only used for the size; -1 keeps setupterm from touching any tty.
  if (setupterm(term, -1, &status) != OK) {
    error = status == 0 ? "is not known to terminfo" : "has no terminfo database";
    set_curterm(before);
    return false;
  }
  caps = TermCaps{};
  caps.name = term != nullptr ? term : (termname() != nullptr ? termname() : "");
  read_entry(caps);
  TERMINAL* const mine = set_curterm(before);
  del_curterm(mine);
  if (caps.cup.empty()) {
    error = "cannot move the cursor (no cup in terminfo)";
    return false;
  }
  return true;
}

std::string tparm1(const std::string& cap, int p1) {
  if (cap.empty()) return "";
  const char* out = tiparm(cap.c_str(), p1);
  return out != nullptr ? out : "";
}

std::string tparm2(const std::string& cap, int p1, int p2) {
  if (cap.empty()) return "";
  const char* out = tiparm(cap.c_str(), p1, p2);
  return out != nullptr ? out : "";
}

}  // namespace pc
