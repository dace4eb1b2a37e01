// GCIDE's check of the origins: the headword's own etymology, or else its root word's.
#include "tests/data/dictionaries.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace facts {
namespace {

// The English endings a derived headword may carry, and what its root ends in instead.
struct Ending {
  const char* ending;
  const char* root;
};
constexpr Ending endings[] = {
    {"ically", "ic"}, {"ily", "y"}, {"ly", ""},    {"ly", "le"},   {"ness", ""}, {"edly", ""},
    {"ed", ""},       {"ed", "e"},  {"ingly", ""}, {"ingly", "e"}, {"ing", ""},  {"ish", ""},
};

// Whether a host article holds the word as one derived from its headword ("-- {Me*tic"u*lous*ly}")
// or as a second spelling of it in its head ("Largess \Lar"gess\, Largesse \Lar"gesse\").
bool derives(const std::string& host, const std::string& word) {
  std::string plain;
  for (const char c : host)
    if (c != '*' && c != '"' && c != '`') plain += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  const std::size_t head_end = plain.find('[');
  return plain.find("-- {" + word + "}") != std::string::npos ||
      plain.substr(0, head_end).find("\\" + word + "\\") != std::string::npos;
}

// The languages that the articles of one word name first: those of the articles of the part of
// speech, or all of them when none has it (a caret the mark, a caret the turtle); none when no
// etymology names one.
std::vector<std::string> languages_of(const std::vector<std::string>& articles, const std::string& part) {
  std::vector<std::string> any_part, same_part;
  for (const std::string& article : articles) {
    const std::string language = etymology_language(article_etymology(article));
    if (language.empty()) continue;
    any_part.push_back(language);
    if (article_part(article) == part) same_part.push_back(language);
  }
  return same_part.empty() ? any_part : same_part;
}

}  // namespace

std::vector<std::string> root_words(const std::string& headword, const std::vector<std::string>& articles) {
  std::vector<std::string> out;
  const auto add = [&](const std::string& word) {
    if (word.size() > 1 && word != headword && std::find(out.begin(), out.end(), word) == out.end())
      out.push_back(word);
  };
  // "[Up + shot, ...]", "[Pref. un- + furl]": the words a '+' of the etymology joins, neither a
  // prefix ("un-") nor a suffix ("-ly").
  for (const std::string& article : articles) {
    const std::string etymology = article_etymology(article);
    for (std::size_t plus = etymology.find(" + "); plus != std::string::npos; plus = etymology.find(" + ", plus + 3)) {
      std::size_t from = plus;
      while (from > 0 && etymology[from - 1] != ' ' && etymology[from - 1] != '[') --from;
      std::size_t to = plus + 3;
      while (to < etymology.size() && etymology[to] != ' ' && etymology[to] != ',' && etymology[to] != ']') ++to;
      // A word before the '+' that glosses a prefix ("un- not + kempt") is no root.
      const bool glosses_prefix = from >= 2 && etymology[from - 2] == '-';
      for (std::string word : {glosses_prefix ? std::string() : etymology.substr(from, plus - from),
                               etymology.substr(plus + 3, to - plus - 3)}) {
        while (!word.empty() && word.back() == '.') word.pop_back();
        if (word.empty() || word.front() == '-' || word.back() == '-' || word.find('(') != std::string::npos) continue;
        std::string folded;
        for (const char c : word)
          if (std::isalpha(static_cast<unsigned char>(c))) folded += static_cast<char>(std::tolower(c));
        add(folded);
      }
    }
  }
  // "[From {Tink}, ...]": a word the head refers to, other than the headword's own forms.
  for (const std::string& article : articles) {
    const std::size_t head_end = std::min(article.find("\n\n"), article.find("\n   1."));
    const std::string head = article.substr(0, head_end);
    for (std::size_t open = head.find('{'); open != std::string::npos; open = head.find('{', open + 1)) {
      std::string folded;
      for (std::size_t at = open + 1; at < head.size() && head[at] != '}'; ++at)
        if (std::isalpha(static_cast<unsigned char>(head[at]))) folded += static_cast<char>(std::tolower(head[at]));
      if (folded.rfind(headword, 0) != 0) add(folded);
    }
  }
  for (const Ending& e : endings) {
    const std::string ending = e.ending;
    if (headword.size() > ending.size() + 2 &&
        headword.compare(headword.size() - ending.size(), ending.size(), ending) == 0)
      add(headword.substr(0, headword.size() - ending.size()) + e.root);
  }
  return out;
}

bool Gcide::check(const std::vector<Entry>& entries, std::vector<Verdict>& verdicts, std::string& error) {
  std::vector<std::string> words;
  for (const Entry& entry : entries) words.push_back(ascii_folded(entry.headword));
  std::vector<std::vector<std::string>> own, hosts;
  if (!articles(words, own, error, &hosts)) return false;
  // The root words of the headwords whose own articles name no language, looked up at once.
  std::vector<std::vector<std::string>> roots(entries.size());
  std::vector<std::string> root_list;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (!languages_of(own[e], entries[e].part_of_speech).empty()) continue;
    for (const std::string& host : hosts[e])
      if (derives(host, words[e])) roots[e].push_back(article_word(host));
    for (const std::string& root : root_words(words[e], own[e])) roots[e].push_back(root);
    root_list.insert(root_list.end(), roots[e].begin(), roots[e].end());
  }
  std::vector<std::vector<std::string>> root_articles;
  if (!articles(root_list, root_articles, error)) return false;
  // Every language a root's etymologies name: a root is a step away from the headword, and the
  // origin may name the root's source at any depth ("English, from hackney, Middle English ...").
  std::map<std::string, std::vector<std::string>> root_languages;
  for (std::size_t r = 0; r < root_list.size(); ++r)
    for (const std::string& article : root_articles[r])
      for (const std::string& language : etymology_languages(article_etymology(article)))
        root_languages[root_list[r]].push_back(language);
  verdicts.assign(entries.size(), Verdict{});
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const std::string ours = first_language(entries[e].origin);
    if (const std::vector<std::string> theirs = languages_of(own[e], entries[e].part_of_speech); !theirs.empty()) {
      verdicts[e] = {Verdict::Kind::disagrees, ours.empty() ? "no language" : ours, theirs.front()};
      for (const std::string& language : theirs)
        if (compared_language(ours) == compared_language(language)) verdicts[e] = {Verdict::Kind::agrees, "", ""};
      continue;
    }
    // The root's language must be one the origin names: "English jaunty, ... from French".
    for (const std::string& root : roots[e]) {
      const std::vector<std::string>& theirs = root_languages[root];
      if (theirs.empty()) continue;
      const std::vector<std::string> named = languages_named(entries[e].origin);
      bool agrees = false;
      for (const std::string& language : named)
        for (const std::string& their : theirs)
          agrees = agrees || compared_language(language) == compared_language(their);
      std::string says, said;
      for (const std::string& language : named) says += (says.empty() ? "" : ", ") + language;
      for (const std::string& language : theirs) said += (said.empty() ? "" : ", ") + language;
      verdicts[e] = agrees ? Verdict{Verdict::Kind::agrees, "", ""}
                           : Verdict{Verdict::Kind::disagrees, says.empty() ? "no language" : says,
                                     said + " (for its root word " + root + ")"};
      verdicts[e].note = "root word " + root;
      break;
    }
    if (verdicts[e].note.empty())
      verdicts[e].note = own[e].empty() && roots[e].empty() ? "no GCIDE article, no root word"
          : own[e].empty()                                  ? "no GCIDE article, no etymology for a root word"
                           : "a GCIDE article without an etymology, none for a root word";
  }
  return true;
}

Verdict listed_origin(const Entry& entry, const std::string& listed) {
  const std::string language = listed.substr(0, listed.find(" | "));
  const std::string ours = first_language(entry.origin);
  Verdict verdict{Verdict::Kind::agrees, "", ""};
  if (compared_language(ours) != compared_language(language))
    verdict = {Verdict::Kind::disagrees, ours.empty() ? "no language" : ours, language + " (the listed source)"};
  verdict.note = "a listed source";
  return verdict;
}

}  // namespace facts
