// horiv-help-pages: the help pages in the languages of the message catalogues.
//   horiv-help-pages --pot OUT.pot PAGE...        the pages' texts as a gettext template
//   horiv-help-pages --translate LANGUAGE DIR PAGE...
//                                                 each page in LANGUAGE, written into DIR
// A text is what stands between two block tags (title, headings, paragraphs, list and table
// items), inline markup and entities included, its white space run together; a page in
// another language is the English page with each text replaced by its translation.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/translation.h"

namespace {

const std::set<std::string> kBlockTags = {"html", "head", "title", "body", "h1", "h2",
                                          "h3",   "p",    "ul",    "ol",   "li", "dl",
                                          "dt",   "dd",   "table", "tr",   "td", "th"};

// The page in pieces: markup that ends or starts a block, and the texts between them.
struct Piece {
  bool text;
  std::string bytes;
};

std::string TagName(const std::string& html, size_t open) {
  size_t i = open + 1;
  if (i < html.size() && html[i] == '/') ++i;
  std::string name;
  while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i])))
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++])));
  return name;
}

std::vector<Piece> Split(const std::string& html) {
  std::vector<Piece> pieces;
  std::string text;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] == '<') {
      const size_t close = html.find('>', i);
      if (close == std::string::npos) break;
      if (kBlockTags.count(TagName(html, i))) {
        pieces.push_back({true, text});
        text.clear();
        pieces.push_back({false, html.substr(i, close + 1 - i)});
        i = close + 1;
        continue;
      }
      text += html.substr(i, close + 1 - i);
      i = close + 1;
      continue;
    }
    text += html[i++];
  }
  text += html.substr(i);
  pieces.push_back({true, text});
  return pieces;
}

bool HasLetter(const std::string& text) {
  bool inTag = false;
  for (const unsigned char c : text) {
    if (c == '<') inTag = true;
    if (!inTag && std::isalpha(c)) return true;
    if (c == '>') inTag = false;
  }
  return false;
}

// The text with its white space run together and trimmed: the catalogue's key.
std::string Key(const std::string& text) {
  std::string key;
  bool space = false;
  for (const unsigned char c : text) {
    if (std::isspace(c)) {
      space = true;
      continue;
    }
    if (space && !key.empty()) key += ' ';
    space = false;
    key += static_cast<char>(c);
  }
  return key;
}

bool Read(const char* path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  *out = bytes.str();
  return true;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int WritePot(const char* out, int count, char** pages) {
  std::map<std::string, std::set<std::string>> texts;
  for (int i = 0; i < count; ++i) {
    std::string html;
    if (!Read(pages[i], &html)) {
      std::fprintf(stderr, "horiv-help-pages: cannot read %s\n", pages[i]);
      return 1;
    }
    for (const Piece& piece : Split(html)) {
      if (piece.text && HasLetter(piece.bytes)) texts[Key(piece.bytes)].insert(BaseName(pages[i]));
    }
  }
  FILE* file = std::fopen(out, "w");
  if (!file) {
    std::fprintf(stderr, "horiv-help-pages: cannot write %s\n", out);
    return 1;
  }
  std::fprintf(file, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
  for (const auto& [text, uses] : texts) {
    std::string where;
    for (const std::string& use : uses) where += (where.empty() ? "" : ", ") + use;
    std::fprintf(file, "\n#. help page %s\n#, no-c-format\nmsgid %s\nmsgstr \"\"\n", where.c_str(),
                 Quoted(text).c_str());
  }
  return std::fclose(file) == 0 ? 0 : 1;
}

int Translate(const char* dir, int count, char** pages) {
  for (int i = 0; i < count; ++i) {
    std::string html;
    if (!Read(pages[i], &html)) {
      std::fprintf(stderr, "horiv-help-pages: cannot read %s\n", pages[i]);
      return 1;
    }
    std::string page;
    for (const Piece& piece : Split(html)) {
      if (!piece.text || !HasLetter(piece.bytes)) {
        page += piece.bytes;
        continue;
      }
      // The text's own white space before and after it stays, so the page keeps its lines.
      const size_t first = piece.bytes.find_first_not_of(" \t\r\n");
      const size_t last = piece.bytes.find_last_not_of(" \t\r\n");
      const std::string key = Key(piece.bytes);
      page +=
          piece.bytes.substr(0, first) + TranslateText(key.c_str()) + piece.bytes.substr(last + 1);
    }
    const std::string out = std::string(dir) + "/" + BaseName(pages[i]);
    std::ofstream file(out, std::ios::binary);
    file << page;
    if (!file.flush()) {
      std::fprintf(stderr, "horiv-help-pages: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--pot") == 0) return WritePot(argv[2], argc - 3, argv + 3);
  if (argc >= 4 && std::strcmp(argv[1], "--translate") == 0) {
    // The catalogue of that language whatever the caller's locale: LANGUAGE is read under
    // any locale but C.
    setenv("LANGUAGE", argv[2], 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    return Translate(argv[3], argc - 4, argv + 4);
  }
  std::fprintf(stderr,
               "usage: horiv-help-pages --pot OUT.pot PAGE...\n"
               "       horiv-help-pages --translate LANGUAGE DIR PAGE...\n");
  return 2;
}
