// horiv-cities on zones with known rules: a northern zone with last-Sunday rules, a southern
// one, zones without daylight saving (one a half-hour zone) and a half-hour zone with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/city_list.h"

namespace {

std::string RunTool(const std::string& arguments, int* status) {
  std::string command = std::string(HORIV_CITIES_PATH) + " " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  *status = pclose(pipe);
  return out;
}

std::string ReadAll(const std::string& path) {
  std::string content;
  if (FILE* f = fopen(path.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    fclose(f);
  }
  return content;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The per-city percentage of the first two years in a report line.
double AimPercent(const std::string& report, const std::string& city) {
  for (const std::string& line : Lines(report)) {
    if (line.compare(0, city.size() + 1, city + " ") != 0) continue;
    size_t percent = line.find('%');
    size_t start = line.rfind(' ', percent);
    return atof(line.substr(start + 1, percent - start - 1).c_str());
  }
  return -1;
}

class CitiesTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* tmp = getenv("HORIV_TEST_TMP");
    dir = std::string(tmp ? tmp : "/tmp");
    list = dir + "/cities-" + std::to_string(getpid()) + ".txt";
    int status = -1;
    report = RunTool("-o " + list +
                         " --zone Europe/Paris --zone Australia/Sydney --zone Asia/Tokyo"
                         " --zone Asia/Kolkata --zone America/St_Johns 2>&1",
                     &status);
    ASSERT_EQ(status, 0) << report;
    content = ReadAll(list);
  }
  static void TearDownTestSuite() { unlink(list.c_str()); }

  static std::string dir, list, report, content;
};
std::string CitiesTool::dir, CitiesTool::list, CitiesTool::report, CitiesTool::content;

TEST_F(CitiesTool, FitsTheKnownRulesOfEachZone) {
  std::map<std::string, std::string> lines;
  for (const std::string& line : Lines(content))
    if (line[0] != '#') lines[line.substr(0, line.find(','))] = line;
  // The last day of daylight saving is the day before the switch where our rule can say so
  // (first Saturday of April); a last Sunday of October cannot be a Saturday before it in
  // every year, and the Sunday misses fewest hours in the years just ahead.
  EXPECT_EQ(lines["Paris"], "Paris,+1:00,3,0,5,1,10,0,5,1");
  EXPECT_EQ(lines["Monaco"], "Monaco,+1:00,3,0,5,1,10,0,5,1");  // a city sharing the zone
  EXPECT_EQ(lines["Sydney"], "Sydney,+10:00,10,0,1,1,4,0,1,7");
  EXPECT_EQ(lines["Tokyo"], "Tokyo,+9:00,0,0,0,0,0,0,0,0");
  EXPECT_EQ(lines["Kolkata"], "Kolkata,+5:30,0,0,0,0,0,0,0,0");
  EXPECT_EQ(lines["St Johns"], "St Johns,-3:30,3,0,2,1,11,0,1,1");
  EXPECT_EQ(lines.size(), 12u);  // the five zones and the seven cities that share them

  EXPECT_EQ(AimPercent(report, "Tokyo"), 100.0);
  EXPECT_EQ(AimPercent(report, "Kolkata"), 100.0);
  for (const char* city : {"Paris", "Sydney", "St Johns"})
    EXPECT_GT(AimPercent(report, city), 99.5) << city;
}

// Every name sorted, ASCII, without '_' or comma, under 40 characters, and found by the
// dialogs' lookup; returns how many there are.
size_t CheckNames(const std::string& content) {
  auto text = std::make_unique<CityText>();
  text->length = std::min(content.size(), static_cast<size_t>(CITY_TEXT_LIMIT));
  memcpy(text->text, content.data(), text->length);
  text->text[text->length] = '\0';
  std::vector<std::string> names;
  ForEachCityName(
      text.get(),
      [](void* context, const char* name) {
        static_cast<std::vector<std::string>*>(context)->push_back(name);
      },
      &names);
  EXPECT_TRUE(
      std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
      }));
  for (const std::string& name : names) {
    EXPECT_LT(name.size(), 40u);
    EXPECT_EQ(name.find('_'), std::string::npos);
    for (char c : name) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << name;
    char buffer[CITY_LINE_PIECE + 1];
    snprintf(buffer, sizeof buffer, "%s", name.c_str());
    char offset[CITY_OFFSET_SIZE];
    int16_t numbers[CITY_RULE_NUMBERS];
    EXPECT_TRUE(LookUpCityText(text.get(), buffer, offset, numbers)) << name;
  }
  return names.size();
}

TEST_F(CitiesTool, WritesSortedAsciiNamesThatTheDialogsCanLookUp) {
  EXPECT_EQ(CheckNames(content), 12u);
  EXPECT_GT(CheckNames(ReadAll(HORIV_SOURCE_CITY_LIST)), 300u);  // the bundled list
}

TEST_F(CitiesTool, CheckMeasuresAListTheSameWay) {
  int status = -1;
  std::string check = RunTool("--check " + list, &status);
  EXPECT_EQ(status, 0);
  for (const char* city : {"Paris", "Sydney", "Tokyo", "Kolkata", "St Johns"})
    EXPECT_EQ(AimPercent(check, city), AimPercent(report, city)) << city;
  EXPECT_NE(check.find("overall (12 cities)"), std::string::npos) << check;

  // A list with a wrong rule and a city of no zone.
  std::string other = dir + "/cities-other-" + std::to_string(getpid()) + ".txt";
  FILE* f = fopen(other.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("Atlantis,+1:00\nTokyo,+8:00\n", f);
  fclose(f);
  check = RunTool("--check " + other, &status);
  unlink(other.c_str());
  EXPECT_EQ(status, 0);
  EXPECT_NE(check.find("Atlantis                 no zone"), std::string::npos) << check;
  EXPECT_EQ(AimPercent(check, "Tokyo"), 0.0);
}

TEST_F(CitiesTool, RefusesWhatItCannotDo) {
  int status = 0;
  RunTool("--zone Nowhere/Atlantis -o /dev/null 2>/dev/null", &status);
  EXPECT_NE(status, 0);
  RunTool("--years 0 2>/dev/null", &status);
  EXPECT_NE(status, 0);
  RunTool("--check /nonexistent/cityname.txt 2>/dev/null", &status);
  EXPECT_NE(status, 0);
}

}  // namespace
