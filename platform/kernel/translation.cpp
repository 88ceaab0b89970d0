#include "platform/translation.h"

#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/win_kernel.h"

namespace {

constexpr char kDomain[] = "horivan";

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// Bound on the first lookup: the C library's LC_MESSAGES follows the environment from then
// on, the rest of the program's locale is left as it is. The catalogues' text comes as UTF-8
// whatever the locale's character set.
bool BindCatalogue() {
  setlocale(LC_MESSAGES, "");
  const std::string dir = MessageCatalogueDirectory();
  if (dir.empty()) return false;
  bindtextdomain(kDomain, dir.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  return true;
}

bool Bound() {
  static const bool bound = BindCatalogue();
  return bound;
}

}  // namespace

std::string MessageCatalogueDirectory() {
  if (const std::string exeDir = ExecutableDirectory(); !exeDir.empty()) {
    const std::filesystem::path installed =
        std::filesystem::path(exeDir).parent_path() / "share" / "locale";
    if (IsFolder(installed)) return installed.string();
  }
#ifdef HORIV_BUILD_LOCALE_DIR
  return HORIV_BUILD_LOCALE_DIR;
#else
  return {};
#endif
}

const char* TranslateText(const char* english) {
  const bool bound = Bound();
  if (!bound || english == nullptr || *english == '\0') return english;
  return dgettext(kDomain, english);
}

std::string TranslationLanguage() {
  // The header is the translation of the empty text.
  if (!Bound()) return {};
  const std::string header = dgettext(kDomain, "");
  const size_t field = header.find("Language: ");
  if (field == std::string::npos) return {};
  const size_t start = field + 10;
  return header.substr(start, header.find('\n', start) - start);
}

std::string TranslateFormat(const char* format, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  const std::string pattern = format ? TranslateText(format) : std::string();
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    const char c = pattern[i + 1];
    if (c == '%') {
      out += '%';
      ++i;
    } else if (c == 's') {
      if (next < values.size()) out += values[next];
      ++next;
      ++i;
    } else if (c >= '1' && c <= '9' && i + 3 < pattern.size() && pattern[i + 2] == '$' &&
               pattern[i + 3] == 's') {
      const size_t n = static_cast<size_t>(c - '1');
      if (n < values.size()) out += values[n];
      i += 3;
    } else {
      out += '%';
    }
  }
  return out;
}
