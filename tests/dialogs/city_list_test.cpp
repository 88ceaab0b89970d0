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
      {"New York,  -5:00 ,4 ,0\t,1,1,10,0,5,1 trailing, 7", "-5:00", {4, 0, 1, 1, 10, 0, 5, 1, 0, 0}},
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
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris", "+1:00", {3, 0, 5, 1, 10, 0, 5, 1, 2, 3},
       "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,3 , Europe/Paris  ", "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 2, 3}, "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,Europe/Paris", "+1:00", {3, 0, 5, 1, 10, 0, 5, 1, 0, 0},
       "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,Europe/Paris", "+1:00", {3, 0, 5, 1, 10, 0, 5, 1, 2, 0},
       "Europe/Paris"},
      {"Paris,+1:00,3,0,5,1,10,0,5,1,,3,Etc/GMT-1", "+1:00", {3, 0, 5, 1, 10, 0, 5, 1, 0, 3},
       "Etc/GMT-1"},
      // A zone field that is no plain tz name, or too long for its buffer, names no zone.
      {"Paris,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Paris;rm", "+1:00",
       {3, 0, 5, 1, 10, 0, 5, 1, 2, 3}},
      {"Paris,+1:00,0,0,0,0,0,0,0,0,0,0,Europe/Paris Time", "+1:00", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"Paris,+1:00,0,0,0,0,0,0,0,0,0,0,Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "+1:00", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // Numbers too long for 16 bits stay out of range; the offset keeps 19 characters.
      {"New York,1:00,99999999999,5", "1:00", {32767, 5, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"New York,+1234567890123456789012345,2", "+123456789012345678", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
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
      {"Europe/Lisbon", true, "Lisbon"},  {"America/Sao_Paulo", true, "S\u00e3o Paulo"},
      {"Europe/Paris", false, ""},        // a comment names no zone
      {"Europe/Lond", false, ""},         {"", false, ""},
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
      {"Rio", true, "", "Rio"},  // found; no offset run follows "Rio,"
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
  const std::vector<std::string> names = {
      "S\xE3o Paulo", "Bras\xEDlia", "\xC5\x8Csaka", "\xE6\x9D\xB1\xE4\xBA\xAC",
      "Z\xC3\xBCrich \xFC", "Oslo"};
  EXPECT_EQ(Listed(*text), names);
  EXPECT_EQ(text->length, strlen(text->text));
  for (const std::string& name : names) EXPECT_TRUE(LookUp(*text, name).found) << name;
  EXPECT_EQ(LookUp(*text, "S\xE3o Paulo").offset, "-3:00");
  EXPECT_EQ(LookUp(*text, "Oslo").offset, "+1:00");
}

}  // namespace
