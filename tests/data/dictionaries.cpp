// Reading WordNet, GCIDE and CMU for the facts the entries state.
#include "tests/data/dictionaries.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/dict/dict_index.h"
#include "tools/dict/dict_text.h"
#include "tools/dict/gcide.h"

namespace facts {
namespace {

// ASCII only: the bytes of a UTF-8 accented letter count as no letter, so they end a word here.
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The order of the rows carries no meaning: gcide_language wants an exact match and
// etymology_languages keeps the longest one, so a new row may go anywhere. Several abbreviations
// may share a language.
struct Abbreviation {
  const char* gcide;
  const char* language;  // as the entries name it
};

// At one place the longest abbreviation wins, so "OF." is not read as "F.".
constexpr Abbreviation abbreviations[] = {
    {"L.", "Latin"},
    {"LL.", "Late Latin"},
    {"ML.", "Medieval Latin"},
    {"NL.", "New Latin"},
    {"Gr.", "Greek"},
    {"LGr.", "Late Greek"},
    {"F.", "French"},
    {"OF.", "Old French"},
    {"OFr.", "Old French"},
    {"NF.", "Norman French"},
    {"Norm. F.", "Norman French"},
    {"Pr.", "Provençal"},
    {"AS.", "Old English"},
    {"OE.", "Middle English"},
    {"E.", "English"},
    {"Scot.", "Scots"},
    {"Icel.", "Old Norse"},
    {"Scand.", "Old Norse"},
    {"G.", "German"},
    {"OHG.", "Old High German"},
    {"MHG.", "Middle High German"},
    {"LG.", "Low German"},
    {"D.", "Dutch"},
    {"OD.", "Dutch"},
    {"It.", "Italian"},
    {"Sp.", "Spanish"},
    {"Pg.", "Portuguese"},
    {"Ar.", "Arabic"},
    {"Per.", "Persian"},
    {"Pers.", "Persian"},
    {"Turk.", "Turkish"},
    {"Heb.", "Hebrew"},
    {"Skr.", "Sanskrit"},
    {"Hind.", "Hindi"},
    {"Chin.", "Chinese"},
    {"Chinese", "Chinese"},  // spelt out as often as not
    {"Jap.", "Japanese"},
    {"Malay", "Malay"},
    {"W.", "Welsh"},
    {"Gael.", "Gaelic"},
    {"Ir.", "Irish"},
    {"Russ.", "Russian"},
};

// Bracketed groups in an article's head that are no etymology.
constexpr const char* not_etymologies[] = {
    "imp.",    "p. p.",   "p. pr.", "pl.",          "sing.",        "compar.", "superl.", "Obs.",  "R.",
    "Colloq.", "Archaic", "Poetic", "Rare",         "Written also", "Also",    "Eng.",    "U. S.", "U.S.",
    "Local",   "Slang",   "Prov.",  "1913 Webster", "Webster",      "PJC",     "WordNet"};

// "adverb" contains "verb", so it must be tested first. "noun" counts only at the start, which
// leaves "pronoun" to be returned unchanged.
std::string part_of(const std::string& spelt) {
  if (spelt.find("adverb") != std::string::npos) return "adverb";
  if (spelt.find("adjective") != std::string::npos) return "adjective";
  if (spelt.find("verb") != std::string::npos) return "verb";
  if (spelt.rfind("noun", 0) == 0) return "noun";
  return spelt;
}

// The headword is what stands before the first backslash, where the pronunciation opens. Without a
// backslash an empty string is folded instead of the whole article.
std::string article_headword(const std::string& article) {
  const std::size_t slash = article.find('\\');
  return dict::fold_headword(dict::gcide_plain(article.substr(0, slash == std::string::npos ? 0 : slash)));
}

}  // namespace

// The match is exact, full stop and case included: "F." gives "French", but "F" gives nothing.
std::string gcide_language(const std::string& abbreviation) {
  for (const Abbreviation& a : abbreviations)
    if (abbreviation == a.gcide) return a.language;
  return "";
}

std::vector<std::string> etymology_languages(const std::string& etymology) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < etymology.size();) {
    // The longest abbreviation that begins a word here, so "OF." is not read as "F.".
    std::string best, best_name;
    // A full stop before the place also rules it out, so the "F." in "O.F." is not read as French.
    if (at == 0 || (!is_letter(etymology[at - 1]) && etymology[at - 1] != '.'))
      for (const Abbreviation& a : abbreviations) {
        const std::string name = a.gcide;
        const std::size_t after = at + name.size();
        // compare() cuts its range at the end of the text, so a name that would run past it is
        // merely unequal.
        if (etymology.compare(at, name.size(), name) != 0 || name.size() <= best_name.size()) continue;
        // A final full stop bounds the name by itself. "Malay" and "Chinese" have none, so a
        // letter must not follow: "Malayan" does not count as "Malay".
        if (name.back() == '.' || after == etymology.size() || !is_letter(etymology[after])) {
          best_name = name;
          best = a.language;
        }
      }
    if (!best.empty()) out.push_back(best);
    // Skipping the whole name keeps its tail from being read again: "OF. & F." gives "Old French"
    // at 0, goes on at 3, and finds "French" at 6. Repeated languages stay in the list.
    at += best.empty() ? 1 : best_name.size();
  }
  return out;
}

std::string etymology_language(const std::string& etymology) {
  const std::vector<std::string> named = etymology_languages(etymology);
  return named.empty() ? "" : named.front();
}

std::string article_etymology(const std::string& article) {
  // The head ends where the first sense, note or source line begins.
  std::size_t head_end = article.size();
  // A marker that is absent gives npos, the largest value, so min() ignores it and the earliest
  // marker present sets the end.
  for (const char* end : {"\n\n", "\n   1.", "\n   [1913", "\n   [Webster", "\n   [PJC"})
    head_end = std::min(head_end, article.find(end));
  std::string head;
  int braces = 0;  // cross-references name English words, never languages
  for (const char c : article.substr(0, head_end)) {
    if (c == '{') ++braces;
    if (braces == 0) head += c;
    // The depth falls only after the test above, so the closing brace is dropped with its
    // contents: "[See {Castrel}.]" becomes "[See .]", which names no language.
    if (c == '}' && braces > 0) --braces;
  }
  head = dict::gcide_plain(head);  // most accent codes ([=a]) are brackets too, before this
  for (std::size_t open = head.find('['); open != std::string::npos; open = head.find('[', open + 1)) {
    int depth = 0;
    std::size_t close = open;
    // Counting depth keeps inner brackets within the group. A bracket that never closes takes the
    // rest of the head.
    for (; close < head.size(); ++close) {
      if (head[close] == '[') ++depth;
      if (head[close] == ']' && --depth == 0) break;
    }
    std::string group = head.substr(open + 1, close - open - 1);
    // An abbreviation or a " + " split by a line end can then still match, here in the language
    // search and in root_words. Blanks are not merged.
    for (char& c : group)
      if (c == '\n') c = ' ';
    // What the plain form left of an accent code ([e^], [aum]) is short and has no full stop;
    // even the shortest etymology ("[F.]") has one.
    bool skip = group.size() <= 4 && group.find('.') == std::string::npos;
    // Labels are compared as beginnings, whatever their case, so "Obs." also rules out "Obs. or
    // R.".
    for (const char* label : not_etymologies)
      if (strncasecmp(group.c_str(), label, std::strlen(label)) == 0) skip = true;
    if (!skip) return group;
    // The search resumes after the skipped group, so brackets nested in it are not tried on their
    // own.
    open = close;
  }
  return "";
}

// Only the index is tried here; the text is first opened in articles(). Call this before
// articles() or check(), which build on the stored path. A failed call leaves the earlier path in
// place.
bool Gcide::open(const std::string& index_path, std::string& error) {
  std::ifstream in(index_path);
  if (!in) {
    error = index_path + " cannot be read";
    return false;
  }
  index_path_ = index_path;
  return true;
}

bool Gcide::articles(const std::vector<std::string>& words, std::vector<std::vector<std::string>>& articles,
                     std::string& error, std::vector<std::vector<std::string>>* hosts) const {
  // Both files are loaded afresh on every call, so callers should pass all their words at once, as
  // check() does with its root words.
  dict::DictIndex index;
  dict::DictText text;
  // The path must end in ".index": "gcide.index" leads to "gcide.dict.dz".
  const std::string base = index_path_.substr(0, index_path_.size() - std::string(".index").size());
  if (!index.load(index_path_, error) || !text.open(base + ".dict.dz", error)) return false;
  std::vector<std::string> folded;
  for (const std::string& word : words) folded.push_back(ascii_folded(word));
  const std::vector<std::vector<std::size_t>> found = index.matches(folded);
  // One list per word, even when nothing is found, keeps the results aligned with words. A failure
  // to load leaves the output untouched, but a failed read further down leaves it partly filled.
  articles.assign(words.size(), {});
  if (hosts != nullptr) hosts->assign(words.size(), {});
  for (std::size_t w = 0; w < words.size(); ++w)
    for (const std::size_t i : found[w]) {
      std::string article;
      if (!text.read(index.offset(i), index.length(i), article, error)) return false;
      // Both sides go through the same folding before they are compared. An index hit under
      // another headword is a host, and is dropped when the caller wants none.
      if (article_headword(article) == dict::fold_headword(folded[w])) articles[w].push_back(article);
      else if (hosts != nullptr) (*hosts)[w].push_back(article);
    }
  return true;
}

// The reduced name is what the origin check compares with the entry's own part of speech, to
// prefer the etymologies of that part.
std::string article_part(const std::string& article) { return part_of(dict::parse_gcide(article).part_of_speech); }

std::string article_word(const std::string& article) { return article_headword(article); }

// Pronunciations are added to those already held; nothing is cleared first.
bool Cmu::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + " cannot be read";
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    const std::size_t q1 = line.find('"'), q2 = line.find('"', q1 + 1), q3 = line.find('"', q2 + 1),
                      q4 = line.find('"', q3 + 1);
    if (q4 == std::string::npos) continue;
    std::string word = line.substr(q1 + 1, q2 - q1 - 1);
    // "word(2)" is stored under "word", so all variants of a word share one list.
    if (const std::size_t paren = word.find('('); paren != std::string::npos) word.resize(paren);
    // Phones are blank-separated; a vowel ends in its stress digit ("EH1").
    Pronunciation pronunciation;
    std::istringstream phones(line.substr(q3 + 1, q4 - q3 - 1));
    for (std::string phone; phones >> phone;) {
      const char digit = phone.back();
      // Phones without a stress digit are consonants. Skipping them keeps stress and vowels the
      // same length, so one index serves both: "HH AH0 L OW1" gives "01" with "AH" and "OW".
      if (digit < '0' || digit > '2') continue;
      pronunciation.stress += digit;
      pronunciation.vowels.push_back(phone.substr(0, phone.size() - 1));
    }
    pronunciations_[word].push_back(pronunciation);
  }
  if (pronunciations_.empty()) error = path + " holds no pronunciation";
  return !pronunciations_.empty();
}

Verdict Cmu::check(const Entry& entry) const {
  const auto found = pronunciations_.find(ascii_folded(entry.headword));
  // A default Verdict means not_in_source, so an unknown word is no disagreement.
  if (found == pronunciations_.end()) return {};
  const Respelling ours = read_respelling(entry.respelling);
  const std::vector<std::string> vowels = respelled_vowels(ours.stressed_text);
  std::string meant;
  for (const std::string& vowel : vowels) meant += (meant.empty() ? "" : " or ") + vowel;
  // Syllables are counted from 0 in the code but from 1 in the message. Without exactly one
  // capitalised syllable there is no stressed text either, hence no vowel, and the entry cannot
  // agree.
  const std::string says = entry.respelling + " (" + std::to_string(ours.syllables) + " syllables, stress on " +
      (ours.stressed < 0 ? std::string("no one syllable") : std::to_string(ours.stressed + 1)) + ", vowel " +
      (meant.empty() ? "not in the respelling key" : meant) + ")";
  std::string theirs;
  // A compound may carry two primary stresses ("forthwith"): the capitalised syllable must be
  // one of them, with its vowel.
  const auto fits = [&](const Pronunciation& p, int at) {
    // The range test must come first, since counting from the end can leave the word: 2 syllables
    // against 3 with the first stressed gives 2 - 3 + 0 = -1. Secondary stress, '2', does not fit.
    return at >= 0 && at < static_cast<int>(p.stress.size()) && p.stress[static_cast<std::size_t>(at)] == '1' &&
        std::find(vowels.begin(), vowels.end(), p.vowels[static_cast<std::size_t>(at)]) != vowels.end();
  };
  for (const Pronunciation& p : found->second) {
    const int count = static_cast<int>(p.stress.size());
    const bool count_fits = std::abs(count - ours.syllables) <= 1;
    // With 4 syllables against 3 and the second stressed, index 1 is tried from the start and 4 -
    // 3 + 1 = 2 from the end. Equal counts make both the same. One fitting variant settles the
    // verdict.
    if (count_fits && ours.stressed >= 0 && (fits(p, ours.stressed) || fits(p, count - ours.syllables + ours.stressed)))
      return {Verdict::Kind::agrees, "", ""};
    // Without a primary stress this is npos; adding 1 wraps to 0, so the message says "primary
    // stress on 0, vowel none".
    const std::size_t primary = p.stress.find('1');
    theirs += (theirs.empty() ? "" : "; ") + std::to_string(count) + " syllables, primary stress on " +
        std::to_string(primary + 1) + ", vowel " + (primary < p.vowels.size() ? p.vowels[primary] : "none");
  }
  // No variant fitted, so theirs lists every one of them, parted by semicolons.
  return {Verdict::Kind::disagrees, says, theirs};
}

}  // namespace facts
