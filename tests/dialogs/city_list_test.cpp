// The city list text: which names the box lists and what a lookup finds.
#include "dialogs/city_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<CityText> TextOf(const std::string& content) {
  auto text = std::make_unique<CityText>();
  text->length = std::min(content.size(), static_cast<size_t>(CITY_TEXT_LIMIT));
  memcpy(text->text, content.data(), text->length);
  text->text[text->length] = '\0';
  return text;
}

std::vector<std::string> Listed(const CityText& text) {
  std::vector<std::string> names;
  ForEachCityName(
      &text,
      [](void* context, const char* name) {
        static_cast<std::vector<std::string>*>(context)->push_back(name);
      },
      &names);
  return names;
}

struct Found {
  bool found;
  std::string offset;
  std::vector<int16_t> numbers;
  std::string nameAfter;  // the caller's buffer after the lookup
  std::string zone;
};

Found LookUp(const CityText& text, const std::string& name) {
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  char offset[CITY_OFFSET_SIZE];
  memset(offset, 'x', sizeof offset);
  int16_t numbers[CITY_RULE_NUMBERS];
  char zone[CITY_ZONE_SIZE];
  memset(zone, 'x', sizeof zone);
  BOOL found = LookUpCityText(&text, buffer.data(), offset, numbers, zone);
  return {found != FALSE, offset, std::vector<int16_t>(numbers, numbers + CITY_RULE_NUMBERS),
          buffer.data(), zone};
}

using Numbers = std::vector<int16_t>;

TEST(CityLookUp, ReadsEachLineAsTheListFormatSays) {
  struct Case {
    const char* line;
    const char* offset;
    Numbers numbers;
    const char* zone = "";
  } cases[] = {
      {"New York,-5:00,4,0,1,1,10,0,5,1", "-5:00", {4, 0, 1, 1, 10, 0, 5, 1, 0, 0}},
      {"New York,  -5:00 ,4 ,0\t,1,1,10,0,5,1 trailing, 7",
       "-5:00",
       {4, 0, 1, 1, 10, 0, 5, 1, 0, 0}},
      {"New York,+5:30,3,0,5,1", "+5:30", {3, 0, 5, 1, 0, 0, 0, 0, 0, 0}},
      // A blank or a sign after a comma makes that number 0 and ends the numbers.
      {"New York,1:00,3, 2,5", "1:00", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"New York,1:00,3,-2,5", "1:00", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"New York,1:00,3,,5", "1:00", {3, 0, 5, 0, 0, 0, 0, 0, 0, 0}},
      {"New York,", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"New York,abc,1", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"New York,1:00,3,0,5,1,10,0,5,1,9,9", "1:00", {3, 0, 5, 1, 10, 0, 5, 1, 9, 9}},
      {"New York,1:00,3,0,5,1,10,0,4,1\r", "1:00", {3, 0, 5, 1, 10, 0, 4, 1, 0, 0}},
      // Switch hours and the zone's name after the eight rule numbers, each optional.
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris",
       "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 2, 3},
       "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,3 , Europe/Paris  ",
       "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 2, 3},
       "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,Europe/Paris",
       "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 0, 0},
       "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,Europe/Paris",
       "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 2, 0},
       "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,,3,Etc/GMT-1",
       "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 0, 3},
       "Etc/GMT-1"},
      // A zone field that is no plain tz name, or too long for its buffer, names no zone.
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris;rm",
       "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 2, 3}},
      {"Paris,+1:00,0,0,0,0,0,0,0,0,0,0,Europe/Paris Time",
       "+1:00",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Paris,+1:00,0,0,0,0,0,0,0,0,0,0,"
       "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "+1:00",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Numbers too long for 16 bits stay out of range; the offset keeps 19 characters.
      {"New York,1:00,99999999999,5", "1:00", {32767, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"New York,+1234567890123456789012345,2",
       "+123456789012345678",
       {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    Found f = LookUp(*TextOf(line + "\n"), line.substr(0, line.find(',')));
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.offset, c.offset);
    EXPECT_EQ(f.numbers, c.numbers);
    EXPECT_EQ(f.zone, c.zone);
  }
}

TEST(CityLookUp, FindsTheCityOfAZone) {
  auto text = TextOf(
      "# London,+0:00,3,0,5,1,10,0,5,1,1,2,Europe/Paris\n"
      "Belfast,+0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n"
      "Edinburgh,+0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n"
      "London ,+0:00,3,0,5,1,10,0,5,1,1,2,Europe/London\n"
      "Alta Floresta,-4:00,0,0,0,0,0,0,0,0,0,0,America/Sao_Paulo\n"
      "S\u00e3o Paulo,-3:00,0,0,0,0,0,0,0,0,0,0,America/Sao_Paulo\n"
      "Lisbon,+0:00,3,0,5,1,10,0,5,1,1,2,Europe/Lisbon\n"
      "Porto,+0:00,3,0,5,1,10,0,5,1,1,2,Europe/Lisbon\n");
  struct Case {
    const char* zone;
    bool found;
    const char* name;
  } cases[] = {
      {"Europe/London", true, "London"},  // the zone's own city before the others
      {"Europe/Lisbon", true, "Lisbon"}, {"America/Sao_Paulo", true, "S\u00e3o Paulo"},
      {"Europe/Paris", false, ""},  // a comment names no zone
      {"Europe/Lond", false, ""},        {"", false, ""},
  };
  for (const Case& c : cases) {
    char name[40] = "";
    EXPECT_EQ(FindCityOfZone(text.get(), c.zone, name, sizeof name) != FALSE, c.found) << c.zone;
    EXPECT_STREQ(name, c.name) << c.zone;
  }
  auto onlyOthers = TextOf("Porto,+0:00,0,0,0,0,0,0,0,0,0,0,Europe/Lisbon\n");
  char cut[4];
  EXPECT_TRUE(FindCityOfZone(onlyOthers.get(), "Europe/Lisbon", cut, sizeof cut));
  EXPECT_STREQ(cut, "Por");
}

TEST(CityLookUp, FindsTheLineOfThatNameNotTheFirstSubstring) {
  auto text = TextOf(
      "# Lima,+9:00,1,1,1,1,1,1,1,1\n"
      "Bahia Banderas,-6:00,4,0,1,1,10,0,5,1\n"
      "Rio, Bahia,+7:00\n"
      "Bahia,-3:00\n"
      "Lima,-5:00,0,0,0,0,0,0,0,0\n"
      "Rome   ,+1:00,3,0,5,1,10,0,4,1\n"
      " #Hidden,+2:00\n"
      "Lima,+4:00\n");
  struct Case {
    const char* name;
    bool found;
    const char* offset;
    const char* nameAfter;
  } cases[] = {
      {"Bahia", true, "-3:00", "Bahia"},
      {"Lima", true, "-5:00", "Lima"},  // the comment and the later duplicate do not count
      {"Rome", true, "+1:00", "Rome"},
      {"Rome  \t ", true, "+1:00", "Rome"},  // the caller's trailing blanks go
      {" #Hidden", true, "+2:00", " #Hidden"},
      {"Banderas", false, "0", "Banderas"},
      {"# Lima", false, "0", "# Lima"},          // a comment holds no city
      {"Rio, Bahia", false, "0", "Rio, Bahia"},  // a name ends at its line's first comma
      {"Rio", true, "", "Rio"},                  // found; no offset run follows "Rio,"
      {"Paris", false, "0", "Paris"},
      {"", false, "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Found f = LookUp(*text, c.name);
    EXPECT_EQ(f.found, c.found);
    EXPECT_EQ(f.offset, c.offset);
    EXPECT_EQ(f.nameAfter, c.nameAfter);
    if (!c.found) {
      EXPECT_EQ(f.numbers, Numbers(CITY_RULE_NUMBERS, 0));
    }
  }
  EXPECT_EQ(LookUp(*text, "Bahia Banderas").numbers, (Numbers{4, 0, 1, 1, 10, 0, 5, 1, 0, 0}));
}

TEST(CityLookUp, ReachesCitiesFarIntoTheFileUpToTheBound) {
  std::string content;
  while (content.size() < 40000) content += "# padding line of a long city list, with a comma\n";
  content += "Late City,+3:00,3,0,5,1,10,0,4,1\n";
  EXPECT_EQ(LookUp(*TextOf(content), "Late City").offset, "+3:00");

  std::string huge(CITY_TEXT_LIMIT - 4, '#');
  huge += "\nBeyond,+3:00,1,1,1,1,1,1,1,1\n";
  auto text = TextOf(huge);
  EXPECT_FALSE(LookUp(*text, "Beyond").found);
  EXPECT_TRUE(Listed(*text).empty());
}

TEST(CityListFill, ListsTheNameOfEveryLinePieceThatIsNoComment) {
  std::string longLine = std::string(260, 'a') + ",+1:00\n";  // 249 + 11 before the comma
  auto text = TextOf(
      "#Comment,+1:00\n"
      " #Not a comment,+1:00\n"
      "No comma at all\n"
      "\n"
      "Rome   ,+1:00\n"
      "Berlin,+1:00,3,0,5,1,10,0,4,1\r\n" +
      longLine + std::string(249, 'b') + "\n" + "Last,0:00");
  EXPECT_EQ(Listed(*text), (std::vector<std::string>{" #Not a comment", "Rome   ", "Berlin",
                                                     std::string(11, 'a'), "Last"}));
  // Every entry of the box can be looked up, the continuation of a long line too.
  for (const std::string& name : Listed(*text)) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(LookUp(*text, name).found);
  }
  EXPECT_EQ(LookUp(*text, std::string(11, 'a')).offset, "+1:00");
  EXPECT_TRUE(Listed(*TextOf("")).empty());
  EXPECT_TRUE(Listed(*TextOf("# only\n# comments, here\n")).empty());
}

TEST(CityListFill, ReadsTheStreamUpToTheBound) {
  std::string content = "Oslo,+1:00\n";
  FILE* file = fmemopen(content.data(), content.size(), "r");
  ASSERT_NE(file, nullptr);
  auto text = std::make_unique<CityText>();
  ReadCityText(file, text.get());
  fclose(file);
  EXPECT_EQ(text->length, content.size());
  EXPECT_STREQ(text->text, content.c_str());

  // A line that runs over the bound lies beyond it: neither listed nor looked up with the
  // part of its values that fitted.
  std::string big(CITY_TEXT_LIMIT - 12, '#');
  big += "\nStraddle,+1:00,3,0,5,1\n";
  file = fmemopen(big.data(), big.size(), "r");
  ASSERT_NE(file, nullptr);
  ReadCityText(file, text.get());
  fclose(file);
  EXPECT_EQ(text->length, static_cast<size_t>(CITY_TEXT_LIMIT - 11));
  EXPECT_EQ(text->text[text->length], '\0');
  EXPECT_TRUE(Listed(*text).empty());
  EXPECT_FALSE(LookUp(*text, "Straddle").found);
}

TEST(CityScanners, StopAtTheFirstOtherCharacter) {
  const char* text = " \t 12a";
  EXPECT_EQ(SkipBlanks(text), text + 3);
  EXPECT_EQ(SkipDigits(text + 3), text + 5);
  const char* end = "";
  EXPECT_EQ(SkipBlanks(end), end);
  EXPECT_EQ(SkipDigits(end), end);
}

}  // namespace

namespace {

std::unique_ptr<CityText> ReadText(std::string content) {
  auto text = std::make_unique<CityText>();
  FILE* file = fmemopen(content.data(), content.size(), "r");
  if (file == nullptr) return text;
  ReadCityText(file, text.get());
  fclose(file);
  return text;
}

// Each line is UTF-8 when it is valid UTF-8, else Windows-1252 (an old list): the names come
// out as program text, Windows-1252 where every character has a byte there.
TEST(CityListFill, ReadsEachLineAsUtf8OrElseWindows1252) {
  const std::string content =
      "S\xC3\xA3o Paulo,-3:00\n"          // UTF-8 that Windows-1252 can hold
      "Bras\xEDlia,-3:00\n"               // an old Windows-1252 line
      "\xC5\x8Csaka,+9:00\n"              // UTF-8 only
      "\xE6\x9D\xB1\xE4\xBA\xAC,+9:00\n"  // UTF-8 only
      "Z\xC3\xBCrich \xFC,+1:00\n"        // not valid UTF-8: every byte Windows-1252
      "Oslo,+1:00";
  auto text = ReadText(content);
  const std::vector<std::string> names = {"S\xE3o Paulo",       "Bras\xEDlia",
                                          "\xC5\x8Csaka",       "\xE6\x9D\xB1\xE4\xBA\xAC",
                                          "Z\xC3\xBCrich \xFC", "Oslo"};
  EXPECT_EQ(Listed(*text), names);
  EXPECT_EQ(text->length, strlen(text->text));
  for (const std::string& name : names) EXPECT_TRUE(LookUp(*text, name).found) << name;
  EXPECT_EQ(LookUp(*text, "S\xE3o Paulo").offset, "-3:00");
  EXPECT_EQ(LookUp(*text, "Oslo").offset, "+1:00");
}

}  // namespace

namespace {

CityPlace PlaceOf(const std::string& line) {
  auto text = TextOf(line + "\n");
  std::string name = line.substr(0, line.find(','));
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  char offset[CITY_OFFSET_SIZE];
  int16_t numbers[CITY_RULE_NUMBERS];
  char zone[CITY_ZONE_SIZE];
  CityPlace place;
  memset(&place, 'x', sizeof place);
  EXPECT_TRUE(LookUpCityText(text.get(), buffer.data(), offset, numbers, zone, &place));
  return place;
}

// A line of today's form and one that goes on with its place after the zone: both give the
// same offset, rules and zone, the place is read where the line gives it, and fields that
// are no place leave it unlocated.
TEST(CityPlaces, ReadsThePlaceAfterTheZoneAndLinesWithoutIt) {
  const std::string rules = "Vienna,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Vienna";
  struct Case {
    const char* tail;
    bool located;
    double latitude, longitude;
    const char* state;
    const char* country;
  } cases[] = {
      {"", false, 0, 0, "", ""},    // today's line
      {"\r", false, 0, 0, "", ""},  // today's line with a CRLF end
      {"\r\t48.2000\t16.3667\t\tAustria", true, 48.2, 16.3667, "", "Austria"},
      {"\r\t48.2000\t16.3667\t\tAustria\r", true, 48.2, 16.3667, "", "Austria"},
      {"\r\t-33.8678\t151.2073\tNew South Wales\tAustralia", true, -33.8678, 151.2073,
       "New South Wales", "Australia"},
      {"\r\t 45.5\t-122.6762 \t Oregon \tUnited States", true, 45.5, -122.6762, "Oregon",
       "United States"},
      {"\r\t\t\t\tKenya", false, 0, 0, "", "Kenya"},  // no coordinates known
      {"\r\t50.8\t4.3\tBrussels, Flemish and Walloon Brabant\tBelgium", true, 50.8, 4.3,
       "Brussels, Flemish and Walloon Brabant", "Belgium"},
      {"\r\t-4.3297\t15.3150\t\tCongo, Democratic Republic of the", true, -4.3297, 15.315, "",
       "Congo, Democratic Republic of the"},
      {"\r\t90\t-180\tNorth\tPole", true, 90, -180, "North", "Pole"},
      // Coordinates out of range, in another form or cut, place nothing.
      {"\r\t91.0\t16.3\t\tAustria", false, 0, 0, "", "Austria"},
      {"\r\t48.2\t180.5\t\tAustria", false, 0, 0, "", "Austria"},
      {"\r\t48,2\t16,3\t\tAustria", false, 0, 0, "", "Austria"},
      {"\r\t1e1\t16\t\tAustria", false, 0, 0, "", "Austria"},
      {"\r\t0048.2\t16\t\tAustria", false, 0, 0, "", "Austria"},
      {"\r\t48.12345678901\t16\t\tAustria", false, 0, 0, "", "Austria"},
      {"\r\t-\t16\t\tAustria", false, 0, 0, "", "Austria"},
      {"\r\t48.2", false, 0, 0, "", ""},
      {"\r\t48.2\t16.3", true, 48.2, 16.3, "", ""},
      {"\r,48.2,16.3,,Austria", false, 0, 0, "", ""},  // no tab: no place
      {"\r\t48.2\t16.3\t\t"
       "A country whose name is longer than the sixty-three bytes kept of it",
       true, 48.2, 16.3, "", "A country whose name is longer than the sixty-three bytes kept "},
  };
  for (const Case& c : cases) {
    const std::string line = rules + c.tail;
    SCOPED_TRACE(line);
    Found f = LookUp(*TextOf(line + "\n"), "Vienna");
    EXPECT_EQ(f.offset, "+1:00");
    EXPECT_EQ(f.numbers, (Numbers{3, 0, 5, 1, 10, 0, 5, 1, 2, 3}));
    EXPECT_EQ(f.zone, "Europe/Vienna");
    const CityPlace place = PlaceOf(line);
    EXPECT_EQ(place.located, c.located);
    EXPECT_NEAR(place.latitude, c.latitude, 1e-9);
    EXPECT_NEAR(place.longitude, c.longitude, 1e-9);
    EXPECT_STREQ(place.state, c.state);
    EXPECT_STREQ(place.country, c.country);
  }
  // A place after a zone that is no zone is not read, nor one of a line without a zone.
  EXPECT_FALSE(
      PlaceOf("Vienna,+1:00,0,0,0,0,0,0,0,0,0,0,Europe/Vienna;x\r\t48\t16\t\tAustria").located);
  EXPECT_FALSE(PlaceOf("Vienna,+1:00,0,0,0,0,0,0,0,0\r\t48\t16\t\tAustria").located);
}

// One pass gives every listed line with its own values, as a lookup of its name does.
TEST(CityPlaces, EveryEntryCarriesItsValues) {
  auto text = TextOf(
      "# Tokyo,+1:00\n"
      "Portland (Maine),-5:00,3,0,2,1,11,0,1,1,2,2,America/New_York\r\t43.6615\t-70.2553\t"
      "Maine\tUnited States\n"
      "Paris,+1:00,3,0,5,1,10,0,5,1\n"
      "Tokyo,+9:00,0,0,0,0,0,0,0,0,0,0,Asia/Tokyo\r\t35.6850\t139.7514\t\tJapan\r\n");
  std::vector<CityEntry> entries;
  ForEachCityEntry(
      text.get(),
      [](void* context, const CityEntry* entry) {
        static_cast<std::vector<CityEntry>*>(context)->push_back(*entry);
      },
      &entries);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_STREQ(entries[0].name, "Portland (Maine)");
  EXPECT_STREQ(entries[0].offset, "-5:00");
  EXPECT_EQ(Numbers(entries[0].numbers, entries[0].numbers + CITY_RULE_NUMBERS),
            (Numbers{3, 0, 2, 1, 11, 0, 1, 1, 2, 2}));
  EXPECT_STREQ(entries[0].zone, "America/New_York");
  EXPECT_TRUE(entries[0].place.located);
  EXPECT_DOUBLE_EQ(entries[0].place.longitude, -70.2553);
  EXPECT_STREQ(entries[0].place.state, "Maine");
  EXPECT_STREQ(entries[0].place.country, "United States");
  EXPECT_STREQ(entries[1].name, "Paris");
  EXPECT_STREQ(entries[1].zone, "");
  EXPECT_FALSE(entries[1].place.located);
  EXPECT_STREQ(entries[1].place.country, "");
  EXPECT_STREQ(entries[2].zone, "Asia/Tokyo");
  EXPECT_DOUBLE_EQ(entries[2].place.latitude, 35.685);
  EXPECT_STREQ(entries[2].place.country, "Japan");
}

}  // namespace
