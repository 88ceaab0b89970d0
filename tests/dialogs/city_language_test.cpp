// The city list's names in the user's language: the languages chosen as gettext chooses
// them, the tables read, and the bundled tables found through the search path.
#include "dialogs/city_language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Languages = std::vector<std::string>;

// The locale stands in for LC_MESSAGES and the second value for LANGUAGE. A name loses its
// codeset, then its forms follow from the most exact to the plainest: "de_AT.utf8@euro" gives
// de_AT@euro, de_AT, de@euro, de. A LANGUAGE that is set and not empty replaces the locale's own
// name; its empty items are skipped, and a language already listed is not repeated, so
// "zh_CN:zh_TW" gives zh only once.
TEST(CityLanguage, ChoosesTheLanguagesAsGettextDoes) {
  const struct {
    const char* locale;
    const char* language;
    Languages expected;
  } cases[] = {
      {"de_DE.UTF-8", nullptr, {"de_DE", "de"}},
      {"de_AT.utf8@euro", "", {"de_AT@euro", "de_AT", "de@euro", "de"}},
      {"pt_BR.UTF-8", nullptr, {"pt_BR", "pt"}},
      {"ja", nullptr, {"ja"}},
      {"de_DE.UTF-8", "pt_BR:fr::de_CH", {"pt_BR", "pt", "fr", "de_CH", "de"}},
      {"zh_CN.GB18030", "zh_CN:zh_TW", {"zh_CN", "zh", "zh_TW"}},
      // The C locale is English whatever LANGUAGE says; so is a name that is no language.
      {"C", "de", {}},
      {"POSIX", "de", {}},
      {"C.UTF-8", "de", {}},
      {"", "de", {}},
      {nullptr, "de", {}},
      {"de_DE.UTF-8", "../../etc/passwd:fr", {"fr"}},
  };
  for (const auto& c : cases) {
    // A std::string cannot be built from a null pointer, so null cases are traced by a word
    // instead.
    SCOPED_TRACE(std::string(c.locale ? c.locale : "(null)") + " / " +
                 (c.language ? c.language : "(null)"));
    EXPECT_EQ(MessageLanguages(c.locale, c.language), c.expected);
  }
}

// The content is taken by value because fmemopen needs a writable pointer and reads from that
// buffer until fclose. A stream that cannot be opened leaves the table empty, the same result that
// empty content is expected to give.
CityNameTable TableOf(std::string content) {
  CityNameTable table;
  FILE* file = fmemopen(content.data(), content.size(), "r");
  if (file == nullptr) return table;
  ReadCityNameTable(file, &table);
  fclose(file);
  return table;
}

TEST(CityLanguage, ReadsATableAndFallsBackToTheEnglishName) {
  const CityNameTable table = TableOf(
      "# comment\tnot a name\n"
      "Vienna\tWien\n"
      "Munich\tM\xC3\xBCnchen\r\n"         // UTF-8 that Windows-1252 holds, CRLF end
      "Tokyo\t\xE6\x9D\xB1\xE4\xBA\xAC\n"  // UTF-8 only
      "Z\xFCrich\tZ\xFCri\n"               // an old Windows-1252 line
      "Vienna\tVienne\n"                   // the first of one name counts
      "no tab here\n"
      "\tno English\n"
      "no translation\t\n"
      "S\xC3\xA3o Paulo\tSan Pablo");
  const struct {
    const char* english;
    const char* localized;
  } cases[] = {
      {"Vienna", "Wien"},
      {"Munich", "M\xFCnchen"},  // program text: Windows-1252 where it can
      {"Tokyo", "\xE6\x9D\xB1\xE4\xBA\xAC"},
      {"Z\xFCrich", "Z\xFCri"},
      {"S\xE3o Paulo", "San Pablo"},
      {"London", "London"},
      {"no tab here", "no tab here"},
      {"no translation", "no translation"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(LocalizedCityName(table, c.english), c.localized);
  // Five entries remain: Vienna, Munich, Tokyo, Zürich and São Paulo, the last from a line without
  // a newline. The comment, the second Vienna and the lines lacking a tab, an English name or a
  // translation add none.
  EXPECT_EQ(table.names.size(), 5u);
  EXPECT_TRUE(TableOf("").names.empty());
}

// Through the locale, the profile's search path and the bundled tables, as the city dialog
// loads them.
class BundledCityNames : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = getenv("HORIV_TEST_TMP");
    // The process id keeps test processes that run at the same time from writing each other's
    // profile.
    ini_ = std::string(tmp ? tmp : "/tmp") + "/city-language-" + std::to_string(getpid()) + ".ini";
    FILE* f = fopen(ini_.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fprintf(f, "[HORIVAN]\nGlobal Configuration Directory=%s\n", getenv("HORIV_SOURCE_DATA_DIR"));
    fclose(f);
    setenv("HORIVAN_WININI", ini_.c_str(), 1);
    // A LANGUAGE inherited from the shell would win over the locale the tests set and choose
    // another table.
    unsetenv("LANGUAGE");
  }
  // The locale and the environment belong to the whole process, so they are put back here for
  // whichever test runs next.
  void TearDown() override {
    setlocale(LC_MESSAGES, "C");
    unsetenv("LANGUAGE");
    unsetenv("HORIVAN_WININI");
    unlink(ini_.c_str());
  }
  std::string ini_;
};

TEST_F(BundledCityNames, GermanNamesUnderAGermanLocale) {
  ASSERT_NE(setlocale(LC_MESSAGES, "de_DE.UTF-8"), nullptr) << "LOCPATH holds no de_DE";
  CityNameTable table;
  LoadCityNamesOfLocale(&table);
  // The locale offers de_DE before de; the language reported is that of the table found, not the
  // locale's name.
  EXPECT_EQ(table.language, "de");
  const struct {
    const char* english;
    const char* german;
  } cases[] = {
      {"Tokyo", "Tokio"},
      {"Munich", "M\xFCnchen"},
      {"Vienna", "Wien"},
      {"Aberdeen (United Kingdom)", "Aberdeen (Vereinigtes K\xF6nigreich)"},
      {"Moscow (United States)", "Moscow (Vereinigte Staaten von Amerika)"},  // not Moskau
      {"Paris", "Paris"},
  };
  for (const auto& c : cases) EXPECT_STREQ(LocalizedCityName(table, c.english), c.german);

  // LC_MESSAGES is still German here, so only LANGUAGE can bring French. fr_CA is tried as fr_CA
  // and then fr, both before de, and the second load into the same table must replace the German
  // names.
  setenv("LANGUAGE", "fr_CA:de", 1);
  LoadCityNamesOfLocale(&table);
  EXPECT_EQ(table.language, "fr");
  EXPECT_STREQ(LocalizedCityName(table, "Vienna"), "Vienne");
}

TEST_F(BundledCityNames, TheCLocaleKeepsTheEnglishNames) {
  setlocale(LC_MESSAGES, "C");
  setenv("LANGUAGE", "de", 1);
  CityNameTable table;
  LoadCityNamesOfLocale(&table);
  EXPECT_EQ(table.language, "");
  EXPECT_TRUE(table.names.empty());
  for (const char* name : {"Tokyo", "Munich", "Vienna"})
    EXPECT_STREQ(LocalizedCityName(table, name), name);
}

TEST_F(BundledCityNames, EachLanguageHasItsTable) {
  const struct {
    const char* language;
    const char* tokyo;
  } cases[] = {{"de", "Tokio"},
               {"fr", "Tokyo"},
               {"es", "Tokio"},
               {"pt_BR", "T\xF3quio"},
               {"ja", "\xE6\x9D\xB1\xE4\xBA\xAC"},
               {"zh_CN", "\xE4\xB8\x9C\xE4\xBA\xAC"}};
  for (const auto& c : cases) {
    CityNameTable table;
    // The first language, such as "de_XX", has no table, so the load must go on to the second one.
    LoadCityNameTable({std::string(c.language) + "_XX", c.language}, &table);
    EXPECT_EQ(table.language, c.language);
    EXPECT_GT(table.names.size(), 400u) << c.language;
    EXPECT_STREQ(LocalizedCityName(table, "Tokyo"), c.tokyo) << c.language;
  }
  CityNameTable none;
  LoadCityNameTable({"xx", "tlh"}, &none);
  EXPECT_EQ(none.language, "");
  EXPECT_TRUE(none.names.empty());
}

}  // namespace
