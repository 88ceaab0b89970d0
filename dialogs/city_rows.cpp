/*
 * Turns cities into rows ready for a list box and filters them by typed text. MakeCityRow works
 * out each row's search keys and display text once, SortCityRows puts the rows in the locale's
 * order, and FilterCityRows then compares only the stored keys. The hits are indexes into the row
 * vector, so sorting or changing the rows makes earlier hits stale.
 */
#include "dialogs/city_rows.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/program_text.h"
#include "platform/translation.h"

namespace {

constexpr char32_t kSeparator[] = U" \u00B7 ";

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The empty name has to be caught here, because newlocale would read "" as the locale of the
// environment. "C.UTF-8" falls under the "C." prefix.
bool KeepsByteOrder(const std::string& name) {
  return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

// The collation key of a shown name under locale: strcmp of two keys orders them as strcoll.
std::string CollationKey(const std::string& shown, locale_t locale) {
  const std::string utf8 = ProgramTextToUtf8(shown);
  // Four bytes per input byte is only a first guess. strxfrm_l returns the length it needs without
  // the terminator, so a result that reaches the buffer's size means the key did not fit and must
  // be made again.
  std::string key(utf8.size() * 4 + 16, '\0');
  size_t length = strxfrm_l(key.data(), utf8.c_str(), key.size(), locale);
  if (length >= key.size()) {
    key.assign(length + 1, '\0');
    length = strxfrm_l(key.data(), utf8.c_str(), key.size(), locale);
  }
  // Cuts off the terminator and the unused zeros, which would otherwise count when two keys are
  // compared as std::string.
  key.resize(length);
  return key;
}

}  // namespace

// -330 gives size 330, so "5 h" and "30 min" are joined and put into "%s behind". Under an hour
// the hour part is left out, and on a full hour the minute part.
std::string OffsetDifferenceText(int minutes) {
  if (minutes == 0) return TranslateText("same time");
  const int size = minutes < 0 ? -minutes : minutes;
  std::string text;
  if (size >= 60) text = TranslateFormat("%s h", {std::to_string(size / 60)});
  if (size % 60 != 0) {
    const std::string part = TranslateFormat("%s min", {std::to_string(size % 60)});
    text += (text.empty() ? "" : " ") + part;
  }
  // TRANSLATORS: the difference to the local clock, such as "5 h 30 min".
  return TranslateFormat(minutes > 0 ? EnglishText("%s ahead") : EnglishText("%s behind"), {text});
}

std::string CityRowText(const std::string& shown, const std::string& state,
                        const std::string& country, int differenceMinutes) {
  // Brackets are compared in folded form, so case and accents don't matter: "Portland (Oregon)"
  // folds to "portland (oregon)", which holds "(oregon)", and the state is not repeated.
  const std::string folded = FoldCityName(shown.c_str());
  const auto inBrackets = [&folded](const std::string& place) {
    return folded.find("(" + FoldCityName(place.c_str()) + ")") != std::string::npos;
  };
  const bool withState = !state.empty() && !inBrackets(state);
  const bool withCountry = !country.empty() && !inBrackets(country);
  const std::string difference = OffsetDifferenceText(differenceMinutes);
  if (IsAscii(shown) && IsAscii(state) && IsAscii(country) && IsAscii(difference)) {
    // Windows-1252 text as it is: the separator is its byte 0xB7.
    std::string text = shown;
    if (withState) text += " (" + state + ")";
    if (withCountry) text += " \xB7 " + country;
    return text + " \xB7 " + difference;
  }
  // Program text and the UTF-8 difference may be encoded differently, so the parts are joined as
  // code points and encoded once for the whole row.
  std::u32string text = ProgramTextDecode(shown);
  if (withState) text += U" (" + ProgramTextDecode(state) + U")";
  if (withCountry) text += kSeparator + ProgramTextDecode(country);
  // The words come in the user's language as UTF-8 (ASCII in English).
  text += kSeparator + ProgramTextDecode(difference);
  return ProgramTextEncode(text);
}

CityRow MakeCityRow(std::string name, std::string shown, const std::string& state,
                    const std::string& country, int offsetMinutes, int localOffsetMinutes) {
  CityRow row;
  row.keys[0] = CitySearchKey(shown.c_str());
  row.keys[1] = shown == name ? row.keys[0] : CitySearchKey(name.c_str());
  // For a city at -480 and a local clock at 0 the difference is -480, shown as "8 h behind".
  row.text = CityRowText(shown, state, country, offsetMinutes - localOffsetMinutes);
  // The moves come last because the keys and the text above still read name and shown.
  row.name = std::move(name);
  row.shown = std::move(shown);
  row.offsetMinutes = offsetMinutes;
  return row;
}

void SortCityRows(std::vector<CityRow>& rows, const std::string& localeName) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(rows.size());
  const locale_t none = static_cast<locale_t>(0);
  // newlocale gives a null locale for a name the system lacks, which then sorts like C. LC_CTYPE
  // is needed beside LC_COLLATE because the codeset is asked for below.
  const locale_t locale = KeepsByteOrder(localeName) ? none
                                                     : newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK,
                                                                 localeName.c_str(), none);
  // CollationKey hands over UTF-8, so a locale of another codeset would misread the names.
  const bool collates = locale != none && strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    keys.emplace_back(collates ? CollationKey(rows[i].shown, locale) : rows[i].shown, i);
  }
  // The keys hold all that the comparison needs, so the locale can go before the sort.
  if (locale != none) freelocale(locale);
  // Otherwise the bytes with case aside, as the city box has always sorted.
  const auto before = [collates](const auto& a, const auto& b) {
    return collates ? a.first < b.first : strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
  };
  std::stable_sort(keys.begin(), keys.end(), before);
  std::vector<CityRow> sorted;
  sorted.reserve(rows.size());
  // Each index occurs once in keys, so no row is moved from twice.
  for (const auto& key : keys) sorted.push_back(std::move(rows[key.second]));
  rows = std::move(sorted);
}

std::vector<CityHit> FilterCityRows(const std::vector<CityRow>& rows, const char* typed) {
  const std::string wanted = CitySearchKey(typed);
  std::vector<CityHit> hits;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(i);
    // Null, empty or blank input gives an empty key. Every row is then listed with kNoMatch, and
    // the stable sort below leaves them in row order.
    if (wanted.empty()) {
      hits.push_back({row, kNoMatch});
      continue;
    }
    // The smaller value is the better match here and in the sort below, so CityMatch must run from
    // best to worst with kNoMatch last.
    const CityMatch match =
        std::min(MatchCityKey(rows[i].keys[0], wanted), MatchCityKey(rows[i].keys[1], wanted));
    if (match != kNoMatch) hits.push_back({row, match});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const CityHit& a, const CityHit& b) { return a.match < b.match; });
  return hits;
}
