/*
 * Builds a date pattern from a locale's own format and names, then fills it in for a given date.
 * LocaleDateOf reads the C library's locale data and has DatePattern reduce the format to a few
 * conversions, which FormatLocaleDate later replaces with digits and names. An English,
 * unavailable or unusable locale leaves the english flag at its initial value. UserLocaleDate
 * works this out once per process, so later changes to the environment have no effect on it.
 */
#include "platform/locale_date.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/program_text.h"

namespace {

// The character after "en" is checked so that "en_GB.UTF-8" matches, while a longer language code
// that merely starts with "en" does not.
bool IsEnglishName(std::string_view name) {
  if (name.empty() || name == "C" || name == "POSIX" || name.substr(0, 2) == "C.") return true;
  return name.substr(0, 2) == "en" &&
         (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
}

std::string Latin1ToUtf8(std::string_view text) {
  std::u32string chars(text.begin(), text.end());
  // Where char is signed, byte 0xE9 widens to 0xFFFFFFE9; the mask brings it back to 0xE9, which
  // in Latin-1 is also the Unicode code point.
  for (char32_t& c : chars) c &= 0xFF;
  return Utf8FromChars(chars);
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

enum class Field { kNone, kDay, kMonth, kMonthName, kYear };

// Variants fall together: 'e' counts as a day and 'y' as a year, which CodeOf writes back as "%d"
// and "%Y". Anything else, such as a weekday or a time, gives kNone and makes DatePattern give up.
Field FieldOf(char conversion) {
  switch (conversion) {
    case 'd':
    case 'e':
      return Field::kDay;
    case 'm':
      return Field::kMonth;
    case 'b':
    case 'B':
    case 'h':
      return Field::kMonthName;
    case 'y':
    case 'Y':
      return Field::kYear;
    default:
      return Field::kNone;
  }
}

const char* CodeOf(Field field) {
  switch (field) {
    case Field::kDay:
      return "%d";
    case Field::kMonth:
      return "%m";
    case Field::kMonthName:
      return "%b";
    default:
      return "%Y";
  }
}

// The date line's pattern from the locale's date format: its fields in its order, years of
// four digits. Where the format writes the month as a number and the locale's months have
// names, the name takes its place and the separators become blanks; a stop after the day
// stays, as in "21. Jun 2026". Empty when the format has no day, month and year.
std::string DatePattern(std::string_view format, bool monthHasName) {
  struct Piece {
    Field field;
    std::string text;  // literal text before the field
  };
  Piece pieces[3];
  int count = 0;
  std::string literal;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      literal += format[i];
      continue;
    }
    // Flags and modifiers are skipped, so "%-d" reads as a day and "%Ey" as a year.
    size_t k = i + 1;
    while (k < format.size() && (format[k] == '-' || format[k] == '_' || format[k] == '0' ||
                                 format[k] == 'E' || format[k] == 'O')) {
      ++k;
    }
    if (k >= format.size()) return "";
    const Field field = FieldOf(format[k]);
    // The count test also keeps a fourth field from being written past the end of pieces.
    if (field == Field::kNone || count == 3) return "";
    pieces[count++] = {field, literal};
    literal.clear();
    i = k;
  }
  if (count != 3) return "";
  // With month names, "%d.%m.%Y" becomes "%d. %b %Y" and "%Y-%m-%d" becomes "%Y %b %d". A format
  // that already uses a month name keeps its own separators.
  const bool named = monthHasName && std::any_of(pieces, pieces + 3, [](const Piece& p) {
                       return p.field == Field::kMonth;
                     });
  std::string pattern = pieces[0].text;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && named) {
      const bool stop =
          pieces[i - 1].field == Field::kDay && pieces[i].text.find('.') != std::string::npos;
      pattern += stop ? ". " : " ";
    } else if (i > 0) {
      pattern += pieces[i].text;
    }
    pattern +=
        CodeOf(named && pieces[i].field == Field::kMonth ? Field::kMonthName : pieces[i].field);
  }
  return pattern + literal;
}

// Whether the locale's full date and time writes the weekday after the year, as the
// languages that start with the year do.
bool WeekdayAfterYear(std::string_view format) {
  // Compares the first weekday conversion with the first "%Y"; if either is missing the answer is
  // false, and the weekday goes in front.
  const size_t year = format.find("%Y");
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] == '%' && (format[i + 1] == 'a' || format[i + 1] == 'A')) {
      return year != std::string_view::npos && i > year;
    }
  }
  return false;
}

void AppendTwoDigits(std::string* out, int value) {
  // The second remainder brings negative values into 0 to 99: -3 gives 97, and 123 gives 23.
  value = (value % 100 + 100) % 100;
  *out += static_cast<char>('0' + value / 10);
  *out += static_cast<char>('0' + value % 10);
}

}  // namespace

LocaleDate LocaleDateOf(const char* name) {
  LocaleDate result;
  if (IsEnglishName(name)) return result;
  // The character set of the names is that of the same locale's LC_CTYPE.
  const locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(0));
  // newlocale gives zero when the system does not have the locale.
  if (locale == static_cast<locale_t>(0)) return result;
  const std::string_view codeset = nl_langinfo_l(CODESET, locale);
  const bool utf8 = codeset == "UTF-8";
  if (utf8 || codeset == "ISO-8859-1") {
    const auto text = [&](nl_item item) {
      const char* value = nl_langinfo_l(item, locale);
      return utf8 ? std::string(value) : Latin1ToUtf8(value);
    };
    for (int i = 0; i < 12; ++i) result.months[i] = Trimmed(text(ABMON_1 + i));
    for (int i = 0; i < 7; ++i) result.weekdays[i] = Trimmed(text(ABDAY_1 + i));
    // Index 5 is June. A digit in its short name means the locale numbers its months, so the
    // format's own month number is kept.
    const bool monthHasName = result.months[5].find_first_of("0123456789") == std::string::npos;
    result.date = DatePattern(text(D_FMT), monthHasName);
    if (!result.date.empty()) {
      const std::string weekday = result.weekdays[0];
      if (WeekdayAfterYear(text(_DATE_FMT))) {
        result.dateWithWeekday = result.date + "(%a)";
      } else {
        // Sunday's name stands for all seven: if it ends in a stop, a blank follows the weekday,
        // otherwise a comma and a blank.
        const bool stop = !weekday.empty() && weekday.back() == '.';
        result.dateWithWeekday = std::string("%a") + (stop ? " " : ", ") + result.date;
      }
      result.english = false;
    }
  }
  // The strings from nl_langinfo_l belong to the locale, so they are copied into result before
  // this.
  freelocale(locale);
  return result;
}

// The first variable that is set and not empty wins, with LC_ALL before the category and LANG
// last.
std::string UserLocaleName(const char* category) {
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

std::string UserTimeLocaleName() { return UserLocaleName("LC_TIME"); }

const LocaleDate& UserLocaleDate() {
  static const LocaleDate locale = LocaleDateOf(UserTimeLocaleName().c_str());
  return locale;
}

void FormatLocaleDate(const LocaleDate& locale, int year, int month, int day, int weekday,
                      bool withWeekday, char* text, size_t size) {
  // Without this, size - 1 below would wrap around to a huge limit.
  if (size == 0) return;
  const std::string& pattern = withWeekday ? locale.dateWithWeekday : locale.date;
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      // Literal text of the locale's format, copied as it is.
      out += pattern[i];
      continue;
    }
    switch (pattern[++i]) {
      case 'd':
        AppendTwoDigits(&out, day);
        break;
      case 'm':
        AppendTwoDigits(&out, month);
        break;
      case 'b':
        // Months count from 1, so 6 picks index 5; out-of-range values wrap, with 0 giving
        // December and 13 January.
        out += locale.months[((month - 1) % 12 + 12) % 12];
        break;
      case 'a':
        // Weekday 0 is Sunday, because the names were read starting from ABDAY_1.
        out += locale.weekdays[(weekday % 7 + 7) % 7];
        break;
      case 'Y': {
        // The year is written as two pairs, so 2026 gives "20" and "26", and 5 gives "0005".
        const int y = (year % 10000 + 10000) % 10000;
        AppendTwoDigits(&out, y / 100);
        AppendTwoDigits(&out, y % 100);
        break;
      }
      default:
        out += pattern[i];
    }
  }
  // Converted before it is cut, because the limit applies to the program's text, whose length can
  // differ from that of out.
  const std::string program = ProgramTextFromFile(out);
  const size_t length = ProgramTextFit(program, size - 1);
  std::memcpy(text, program.data(), length);
  text[length] = '\0';
}
