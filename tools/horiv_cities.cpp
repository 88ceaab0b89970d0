// horiv-cities: makes the city list cityname.txt from the system's time-zone database.
//
// For every zone of zone1970.tab (and a few well-known cities that share a zone) it samples
// the zone's real UTC offset hour by hour through the C library, takes the standard offset
// and fits the first and last day of daylight saving that the clocks' own rule evaluation
// reproduces best over the sampled years. --check FILE measures any city list the same way.
//
//   horiv-cities [-o FILE] [--zone ZONE]... [--from YEAR] [--years N] [--zone-table FILE]
//   horiv-cities --check FILE [--from YEAR] [--years N] [--zone-table FILE]
// The list goes to standard output (or FILE) and the figures to standard error; --check
// prints its figures to standard output.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clocks/clock_record.h"
#include "dialogs/city_list.h"

namespace {

// Cities that people look for under a name of their own but whose clocks follow a zone of
// zone1970.tab.
struct SharedCity {
  const char* name;
  const char* zone;
};
const SharedCity kSharedCities[] = {
    {"Abu Dhabi", "Asia/Dubai"},
    {"Accra", "Africa/Abidjan"},
    {"Addis Ababa", "Africa/Nairobi"},
    {"Aden", "Asia/Riyadh"},
    {"Amsterdam", "Europe/Brussels"},
    {"Ankara", "Europe/Istanbul"},
    {"Atlanta", "America/New_York"},
    {"Bamako", "Africa/Abidjan"},
    {"Bangalore", "Asia/Kolkata"},
    {"Beijing", "Asia/Shanghai"},
    {"Boston", "America/New_York"},
    {"Brasilia", "America/Sao_Paulo"},
    {"Canberra", "Australia/Sydney"},
    {"Cape Town", "Africa/Johannesburg"},
    {"Chennai", "Asia/Kolkata"},
    {"Copenhagen", "Europe/Berlin"},
    {"Dakar", "Africa/Abidjan"},
    {"Dallas", "America/Chicago"},
    {"Dar es Salaam", "Africa/Nairobi"},
    {"Frankfurt", "Europe/Berlin"},
    {"Geneva", "Europe/Zurich"},
    {"Hanoi", "Asia/Bangkok"},
    {"Harare", "Africa/Maputo"},
    {"Houston", "America/Chicago"},
    {"Islamabad", "Asia/Karachi"},
    {"Kampala", "Africa/Nairobi"},
    {"Kinshasa", "Africa/Lagos"},
    {"Kuala Lumpur", "Asia/Singapore"},
    {"Kuwait", "Asia/Riyadh"},
    {"Las Vegas", "America/Los_Angeles"},
    {"Ljubljana", "Europe/Belgrade"},
    {"Luanda", "Africa/Lagos"},
    {"Lusaka", "Africa/Maputo"},
    {"Luxembourg", "Europe/Brussels"},
    {"Manama", "Asia/Qatar"},
    {"Miami", "America/New_York"},
    {"Milan", "Europe/Rome"},
    {"Monaco", "Europe/Paris"},
    {"Montreal", "America/Toronto"},
    {"Mumbai", "Asia/Kolkata"},
    {"Munich", "Europe/Berlin"},
    {"Muscat", "Asia/Dubai"},
    {"New Delhi", "Asia/Kolkata"},
    {"Osaka", "Asia/Tokyo"},
    {"Oslo", "Europe/Berlin"},
    {"Ottawa", "America/Toronto"},
    {"Philadelphia", "America/New_York"},
    {"Phnom Penh", "Asia/Bangkok"},
    {"Pretoria", "Africa/Johannesburg"},
    {"Rio de Janeiro", "America/Sao_Paulo"},
    {"Saint Petersburg", "Europe/Moscow"},
    {"San Francisco", "America/Los_Angeles"},
    {"Sarajevo", "Europe/Belgrade"},
    {"Seattle", "America/Los_Angeles"},
    {"Stockholm", "Europe/Berlin"},
    {"Tel Aviv", "Asia/Jerusalem"},
    {"Vatican City", "Europe/Rome"},
    {"Washington DC", "America/New_York"},
    {"Wellington", "Pacific/Auckland"},
    {"Zagreb", "Europe/Belgrade"},
};

constexpr int kRefreshSeconds = 30;  // the display's timer period
constexpr int kAimYears = 2;         // the years every figure is also given for
constexpr int kShortlist = 3;        // rules per end that the exact run compares

struct Rule {
  int8_t month = 0, day = 0, week = 0, weekday = 0;
  bool Empty() const { return month == 0 && week == 0 && weekday == 0; }
};

struct City {
  std::string name;
  std::string zone;
  bool zoneCity;  // the zone's own name rather than a shared city
};

struct Options {
  int fromYear = 0;  // set to the current year unless --from says otherwise
  int years = 10;
  std::string zoneTable;
  std::string output;  // empty: standard output
  std::string check;
  std::vector<std::string> zones;
};

// The sampled zone: offsets in minutes and the C library's daylight-saving flag, one per hour.
struct Samples {
  int64_t start;  // UTC seconds of the first sample
  std::vector<int16_t> offset;
  std::vector<int8_t> isDst;
};

struct Score {
  long right = 0, total = 0;        // all sampled years
  long aimRight = 0, aimTotal = 0;  // the first kAimYears years
};

// The years just ahead count first, the later ones only between rules equal on those: the list
// is made anew with every new time-zone database.
bool Better(const Score& a, const Score& b) {
  return a.aimRight != b.aimRight ? a.aimRight > b.aimRight : a.right > b.right;
}

struct Fit {
  int base = 0;  // minutes east of GMT
  Rule start, end;
  Score score;
};

int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int MonthLength(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

int YearOf(int64_t seconds) {
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int y = static_cast<int>(1970 + days / 365);
  while (DaysFromCivil(y, 1, 1) > days) --y;
  while (DaysFromCivil(y + 1, 1, 1) <= days) ++y;
  return y;
}

std::string CityNameOf(const std::string& zone) {
  std::string name = zone.substr(zone.rfind('/') + 1);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

std::string TzDir() {
  const char* dir = getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

bool ReadZoneTable(const std::string& path, std::vector<std::string>* zones) {
  FILE* file = fopen(path.c_str(), "r");
  if (!file) return false;
  char line[1024];
  while (fgets(line, sizeof line, file)) {
    if (line[0] == '#') continue;
    char* fields[4] = {};
    int n = 0;
    for (char* p = strtok(line, "\t\n"); p && n < 4; p = strtok(nullptr, "\t\n")) fields[n++] = p;
    if (n >= 3) zones->push_back(fields[2]);
  }
  fclose(file);
  return true;
}

// The offset of every hour. The C library is asked every six hours and, where two answers
// differ, at the hours between them until the switch is found; zones never switch twice
// within six hours, and the C library is slow for times past a zone's last listed switch.
Samples SampleZone(const std::string& zone, int fromYear, int years) {
  Samples s;
  s.start = DaysFromCivil(fromYear, 1, 1) * 86400;
  const int64_t end = DaysFromCivil(fromYear + years, 1, 1) * 86400;
  const size_t hours = static_cast<size_t>((end - s.start) / 3600);
  s.offset.resize(hours);
  s.isDst.resize(hours);
  setenv("TZ", zone.c_str(), 1);
  tzset();
  auto at = [&](size_t i) {
    time_t t = static_cast<time_t>(s.start + 3600 * static_cast<int64_t>(i));
    struct tm tm;
    localtime_r(&t, &tm);
    return std::pair<int16_t, int8_t>(static_cast<int16_t>(tm.tm_gmtoff / 60), tm.tm_isdst > 0);
  };
  constexpr size_t kStep = 6;
  auto fill = [&](size_t from, size_t to, std::pair<int16_t, int8_t> value) {
    for (size_t i = from; i < to && i < hours; ++i) {
      s.offset[i] = value.first;
      s.isDst[i] = value.second;
    }
  };
  auto prev = at(0);
  for (size_t a = 0; a < hours; a += kStep) {
    size_t b = std::min(a + kStep, hours - 1);
    auto next = b > a ? at(b) : prev;
    if (next == prev) {
      fill(a, b + 1, prev);
    } else {
      size_t lo = a, hi = b;  // prev at lo, next at hi
      while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        (at(mid) == prev ? lo : hi) = mid;
      }
      fill(a, hi, prev);
      fill(hi, b + 1, next);
    }
    prev = next;
  }
  return s;
}

void SetRule(DstRule& target, const Rule& rule) {
  target = DstRule();
  target.month = rule.month;
  target.day = rule.day;
  target.week = rule.week;
  target.weekday = rule.weekday;
}

// The clock as the display runs it: a refresh every 30 seconds evaluates the rule from the
// date and hour of the previous refresh, then shows GMT plus the base and the flag's hour.
// Between day boundaries of the shown date nothing the rule reads changes, so the run jumps
// from one boundary to the next. An hour is right when the clock shows the zone's real offset.
Score RunClock(const Samples& s, int base, const Rule& start, const Rule& end) {
  ClockRecord clock;
  SetRule(clock.dstStart, start);
  SetRule(clock.dstEnd, end);
  const int64_t baseSeconds = base * 60;
  const size_t hours = s.offset.size();
  const int64_t last = s.start + 3600 * static_cast<int64_t>(hours);
  const size_t aimHours = std::min(
      hours, static_cast<size_t>(
                 (DaysFromCivil(YearOf(s.start) + kAimYears, 1, 1) * 86400 - s.start) / 3600));
  Score score;
  size_t sample = 0;
  auto record = [&](size_t i, int flag) {
    bool right = s.offset[i] == base + 60 * flag;
    score.total++;
    score.right += right;
    if (i < aimHours) {
      score.aimTotal++;
      score.aimRight += right;
    }
  };

  auto dayOf = [](int64_t shown) { return shown >= 0 ? shown / 86400 : (shown - 86399) / 86400; };
  auto classOf = [&](int64_t shown) {
    int64_t day = dayOf(shown);
    return day * 2 + ((shown - day * 86400) >= 23 * 3600 ? 1 : 0);
  };

  int64_t t = s.start - 3 * 86400;  // a few days to settle before the first sample
  int flag = 0;
  int64_t prevShown = t - kRefreshSeconds + baseSeconds;
  while (t < last) {
    clock.timeValue = static_cast<uint32_t>(prevShown);
    clock.hour = static_cast<int16_t>((prevShown - dayOf(prevShown) * 86400) / 3600);
    clock.dstActive = static_cast<uint8_t>(flag);
    EvaluateDst(clock);
    int newFlag = clock.dstActive ? 1 : 0;
    int64_t shown = t + baseSeconds + 3600 * newFlag;
    int64_t until = t;  // every refresh up to here shows newFlag
    if (newFlag == flag && classOf(shown) == classOf(prevShown)) {
      // The next boundary of the shown date: 23:00 or the following midnight.
      int64_t day = dayOf(shown);
      int64_t boundary = day * 86400 + 23 * 3600;
      if (shown >= boundary) boundary = (day + 1) * 86400;
      int64_t steps = (boundary - shown + kRefreshSeconds - 1) / kRefreshSeconds;
      until = t + steps * kRefreshSeconds;
    }
    while (sample < hours && s.start + 3600 * static_cast<int64_t>(sample) <= until) {
      record(sample++, newFlag);
    }
    flag = newFlag;
    prevShown = until + baseSeconds + 3600 * newFlag;
    t = until + kRefreshSeconds;
  }
  return score;
}

// The day of the month that the clocks' rule evaluation gives a rule for dates in month
// rule.month of year: as the first day when start, as the last day otherwise.
int RuleDay(const Rule& rule, bool isStart, bool spansNewYear, int year) {
  ClockRecord clock;
  Rule other;
  other.month = static_cast<int8_t>(spansNewYear ? 12 : 1);
  other.day = 1;
  SetRule(clock.dstStart, isStart ? rule : other);
  SetRule(clock.dstEnd, isStart ? Rule() : rule);
  clock.timeValue = static_cast<uint32_t>(DaysFromCivil(year, rule.month, 15) * 86400 + 12 * 3600);
  clock.hour = 12;
  EvaluateDst(clock);
  return isStart ? clock.dstStart.day : clock.dstEnd.day;
}

// Every rule the lists can hold: a weekday of a week of a month, or a fixed day. "Last" comes
// first, so that it wins over a fourth week that the end rule also takes as the last one.
std::vector<Rule> CandidateRules() {
  std::vector<Rule> rules;
  for (int month = 1; month <= 12; ++month) {
    for (int week : {5, 1, 2, 3, 4}) {
      for (int weekday = 1; weekday <= 7; ++weekday) {
        Rule r;
        r.month = static_cast<int8_t>(month);
        r.week = static_cast<int8_t>(week);
        r.weekday = static_cast<int8_t>(weekday);
        rules.push_back(r);
      }
    }
    for (int day = 1; day <= 31; ++day) {
      Rule r;
      r.month = static_cast<int8_t>(month);
      r.day = static_cast<int8_t>(day);
      rules.push_back(r);
    }
  }
  return rules;
}

struct Switch {
  size_t index;  // first sample of the new state
  int year;      // of the standard local date
  bool aim;      // within the first kAimYears years
};

// The best rules for one end of the daylight-saving period, by how many hours each misses
// the real switches: the clock turns daylight saving on after 00:00 standard time of the first
// day and off after 23:00 standard time of the last day.
std::vector<Rule> Shortlist(const Samples& s, int base, bool isStart, bool spansNewYear,
                            const std::vector<Switch>& switches) {
  struct Ranked {
    long aimMiss, miss;
    Rule rule;
  };
  std::vector<Ranked> ranked;
  for (const Rule& rule : CandidateRules()) {
    if (!isStart && spansNewYear && rule.month == 12) continue;
    long aimMiss = 0, miss = 0;
    for (const Switch& sw : switches) {
      int day = RuleDay(rule, isStart, spansNewYear, sw.year);
      int length = MonthLength(sw.year, rule.month);
      day = std::clamp(day, 1, isStart ? length + 1 : length);
      int64_t local = DaysFromCivil(sw.year, rule.month, day) * 86400 + (isStart ? 0 : 23 * 3600);
      int64_t utc = local - base * 60;
      int64_t rel = utc - s.start;
      int64_t first = (rel >= 0 ? rel / 3600 : (rel - 3599) / 3600) + 1;
      long hours = std::labs(static_cast<long>(first - static_cast<int64_t>(sw.index)));
      miss += hours;
      if (sw.aim) aimMiss += hours;
    }
    ranked.push_back({aimMiss, miss, rule});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.aimMiss != b.aimMiss ? a.aimMiss < b.aimMiss : a.miss < b.miss;
  });
  std::vector<Rule> best;
  for (size_t i = 0; i < ranked.size() && best.size() < kShortlist; ++i)
    best.push_back(ranked[i].rule);
  return best;
}

Fit FitBase(const Samples& s, int base) {
  Fit fit;
  fit.base = base;
  fit.score = RunClock(s, base, Rule(), Rule());
  std::vector<Switch> on, off;
  const int aimEnd = YearOf(s.start) + kAimYears;
  int prev = -1, first = -1;
  for (size_t i = 0; i < s.offset.size(); ++i) {
    int need = s.offset[i] == base ? 0 : s.offset[i] == base + 60 ? 1 : -1;
    if (need < 0) continue;
    if (first < 0) first = need;
    if (prev >= 0 && need != prev) {
      int64_t local = s.start + 3600 * static_cast<int64_t>(i) + base * 60;
      int year = YearOf(local);
      (need ? on : off).push_back({i, year, year < aimEnd});
    }
    prev = need;
  }
  if (on.empty() || off.empty()) return fit;
  bool spansNewYear = first == 1;
  std::vector<Rule> starts = Shortlist(s, base, true, spansNewYear, on);
  std::vector<Rule> ends = Shortlist(s, base, false, spansNewYear, off);
  for (const Rule& start : starts) {
    for (const Rule& end : ends) {
      Score score = RunClock(s, base, start, end);
      if (Better(score, fit.score)) {
        fit.start = start;
        fit.end = end;
        fit.score = score;
      }
    }
  }
  return fit;
}

// The standard offset is the one the C library marks as standard most often. Where that one
// leaves hours wrong (a 30-minute or two-hour shift, a daylight-saving time below standard
// time) another base replaces it only when it gets clearly more hours right.
Fit FitZone(const Samples& s) {
  std::map<int, long> standard, all;
  for (size_t i = 0; i < s.offset.size(); ++i) {
    all[s.offset[i]]++;
    if (!s.isDst[i]) standard[s.offset[i]]++;
  }
  const auto& counts = standard.empty() ? all : standard;
  int base = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
             })->first;
  const Fit standardFit = FitBase(s, base);
  Fit best = standardFit;
  if (best.score.right == best.score.total) return best;
  for (const auto& entry : all) {
    for (int candidate : {entry.first, entry.first - 60}) {
      if (candidate == base) continue;
      Fit fit = FitBase(s, candidate);
      if (Better(fit.score, best.score) &&
          fit.score.aimRight - standardFit.score.aimRight > standardFit.score.aimTotal / 100)
        best = fit;
    }
  }
  return best;
}

std::string OffsetText(int minutes) {
  char text[16];
  int a = std::abs(minutes);
  snprintf(text, sizeof text, "%s%d:%02d",
           minutes < 0   ? "-"
           : minutes > 0 ? "+"
                         : "",
           a / 60, a % 60);
  return text;
}

std::string LineOf(const std::string& name, const Fit& fit) {
  char line[128];
  snprintf(line, sizeof line, "%s,%s,%d,%d,%d,%d,%d,%d,%d,%d", name.c_str(),
           OffsetText(fit.base).c_str(), fit.start.month, fit.start.day, fit.start.week,
           fit.start.weekday, fit.end.month, fit.end.day, fit.end.week, fit.end.weekday);
  return line;
}

bool NameBefore(const std::string& a, const std::string& b) {
  int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

void PrintScore(FILE* to, const char* name, const char* zone, const Score& score, int fromYear,
                int years) {
  fprintf(to, "%-24s %-34s %d-%d %5ld/%5ld %7.3f%%   %d-%d %6ld/%6ld %7.3f%%\n", name, zone,
          fromYear, fromYear + kAimYears - 1, score.aimRight, score.aimTotal,
          score.aimTotal ? 100.0 * score.aimRight / score.aimTotal : 0.0, fromYear,
          fromYear + years - 1, score.right, score.total,
          score.total ? 100.0 * score.right / score.total : 0.0);
}

void PrintOverall(FILE* to, const char* what, const Score& score, int fromYear, int years,
                  int count) {
  fprintf(to, "overall (%d %s): %d-%d %.3f%%, %d-%d %.3f%%\n", count, what, fromYear,
          fromYear + kAimYears - 1, score.aimTotal ? 100.0 * score.aimRight / score.aimTotal : 0.0,
          fromYear, fromYear + years - 1, score.total ? 100.0 * score.right / score.total : 0.0);
}

void Add(Score& sum, const Score& s) {
  sum.right += s.right;
  sum.total += s.total;
  sum.aimRight += s.aimRight;
  sum.aimTotal += s.aimTotal;
}

std::vector<City> KnownCities(const std::vector<std::string>& zones) {
  std::vector<City> cities;
  for (const std::string& zone : zones) cities.push_back({CityNameOf(zone), zone, true});
  for (const SharedCity& shared : kSharedCities) {
    if (std::find(zones.begin(), zones.end(), shared.zone) != zones.end())
      cities.push_back({shared.name, shared.zone, false});
  }
  return cities;
}

int Generate(const Options& options, const std::vector<std::string>& zones) {
  std::vector<City> cities = KnownCities(zones);
  std::map<std::string, Fit> fits;
  for (const std::string& zone : zones) {
    std::string path = TzDir() + "/" + zone;
    if (access(path.c_str(), R_OK) != 0) {
      fprintf(stderr, "horiv-cities: no zone %s in %s\n", zone.c_str(), TzDir().c_str());
      return 1;
    }
    fits[zone] = FitZone(SampleZone(zone, options.fromYear, options.years));
  }
  std::sort(cities.begin(), cities.end(),
            [](const City& a, const City& b) { return NameBefore(a.name, b.name); });
  for (size_t i = 1; i < cities.size(); ++i) {
    if (cities[i].name == cities[i - 1].name) {
      fprintf(stderr, "horiv-cities: the name %s stands for two zones\n", cities[i].name.c_str());
      return 1;
    }
  }
  FILE* out = options.output.empty() ? stdout : fopen(options.output.c_str(), "w");
  if (!out) {
    fprintf(stderr, "horiv-cities: cannot write %s\n", options.output.c_str());
    return 1;
  }
  char version[64] = "";
  if (FILE* zi = fopen((TzDir() + "/tzdata.zi").c_str(), "r")) {
    if (fscanf(zi, "# version %63s", version) != 1) version[0] = '\0';
    fclose(zi);
  }
  fprintf(out,
          "# HORIVAN city list: name,GMT offset,first day of daylight saving (month,day,week,"
          "weekday),\n"
          "# last day of daylight saving (month,day,week,weekday). Week 5 is the last week.\n"
          "# Made by horiv-cities from the time-zone database%s%s, fitted over %d-%d.\n",
          version[0] ? " " : "", version, options.fromYear, options.fromYear + options.years - 1);
  Score zoneSum;
  int zoneCount = 0;
  for (const City& city : cities) {
    const Fit& fit = fits[city.zone];
    fprintf(out, "%s\n", LineOf(city.name, fit).c_str());
    PrintScore(stderr, city.name.c_str(), city.zone.c_str(), fit.score, options.fromYear,
               options.years);
    if (city.zoneCity) {
      Add(zoneSum, fit.score);
      ++zoneCount;
    }
  }
  PrintOverall(stderr, "zones", zoneSum, options.fromYear, options.years, zoneCount);
  if (out == stdout) return fflush(out) == 0 ? 0 : 1;
  return fclose(out) == 0 ? 0 : 1;
}

int Check(const Options& options, const std::vector<std::string>& zones) {
  FILE* file = fopen(options.check.c_str(), "r");
  if (!file) {
    fprintf(stderr, "horiv-cities: cannot read %s\n", options.check.c_str());
    return 1;
  }
  auto text = std::make_unique<CityText>();
  ReadCityText(file, text.get());
  fclose(file);
  std::vector<std::string> names;
  ForEachCityName(
      text.get(),
      [](void* context, const char* name) {
        static_cast<std::vector<std::string>*>(context)->push_back(name);
      },
      &names);

  std::map<std::string, City> known;
  for (const City& city : KnownCities(zones)) known[city.name] = city;
  std::map<std::string, Samples> sampled;
  Score zoneSum, allSum;
  int zoneCount = 0, allCount = 0;
  for (const std::string& listed : names) {
    char name[CITY_LINE_PIECE + 1];
    snprintf(name, sizeof name, "%s", listed.c_str());
    char offsetText[CITY_OFFSET_SIZE];
    int16_t n[CITY_RULE_NUMBERS];
    LookUpCityText(text.get(), name, offsetText, n);
    auto it = known.find(name);
    if (it == known.end()) {
      printf("%-24s no zone of that name\n", name);
      continue;
    }
    const City& city = it->second;
    if (!sampled.count(city.zone))
      sampled[city.zone] = SampleZone(city.zone, options.fromYear, options.years);
    // As the dialog stores the line: the offset parsed as a time of day, each number bounded
    // to its list.
    int16_t hours, minutes, seconds;
    ParseTimeOfDay(offsetText, CITY_OFFSET_SIZE, &hours, &minutes, &seconds);
    const int limits[4] = {12, 31, 5, 7};
    Rule rules[2];
    for (int r = 0; r < 2; ++r) {
      int8_t v[4];
      for (int k = 0; k < 4; ++k) {
        int value = n[r * 4 + k];
        v[k] = static_cast<int8_t>(value >= 0 && value <= limits[k] ? value : 0);
      }
      rules[r].month = v[0];
      rules[r].day = v[1];
      rules[r].week = v[2];
      rules[r].weekday = v[3];
    }
    Score score = RunClock(sampled[city.zone], hours * 60 + minutes, rules[0], rules[1]);
    PrintScore(stdout, name, city.zone.c_str(), score, options.fromYear, options.years);
    Add(allSum, score);
    ++allCount;
    if (city.zoneCity) {
      Add(zoneSum, score);
      ++zoneCount;
    }
  }
  PrintOverall(stdout, "zones", zoneSum, options.fromYear, options.years, zoneCount);
  PrintOverall(stdout, "cities", allSum, options.fromYear, options.years, allCount);
  return 0;
}

int Usage() {
  fprintf(stderr,
          "usage: horiv-cities [-o FILE] [--zone ZONE]... [--from YEAR] [--years N] "
          "[--zone-table FILE]\n"
          "       horiv-cities --check FILE [--from YEAR] [--years N] [--zone-table FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  options.zoneTable = TzDir() + "/zone1970.tab";
  options.fromYear = YearOf(static_cast<int64_t>(time(nullptr)));
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "-o" && hasValue) {
      options.output = argv[++i];
    } else if (arg == "--zone" && hasValue) {
      options.zones.push_back(argv[++i]);
    } else if (arg == "--from" && hasValue) {
      options.fromYear = atoi(argv[++i]);
    } else if (arg == "--years" && hasValue) {
      options.years = atoi(argv[++i]);
    } else if (arg == "--zone-table" && hasValue) {
      options.zoneTable = argv[++i];
    } else if (arg == "--check" && hasValue) {
      options.check = argv[++i];
    } else {
      return Usage();
    }
  }
  if (options.years < kAimYears || options.years > 60 || options.fromYear < 1971 ||
      options.fromYear + options.years > 2100)
    return Usage();
  std::vector<std::string> zones;
  if (!ReadZoneTable(options.zoneTable, &zones)) {
    fprintf(stderr, "horiv-cities: cannot read %s\n", options.zoneTable.c_str());
    return 1;
  }
  if (!options.check.empty()) return Check(options, zones);
  if (!options.zones.empty()) {
    for (const std::string& zone : options.zones) {
      if (std::find(zones.begin(), zones.end(), zone) == zones.end()) {
        fprintf(stderr, "horiv-cities: %s is not in %s\n", zone.c_str(), options.zoneTable.c_str());
        return 1;
      }
    }
    zones = options.zones;
  }
  return Generate(options, zones);
}
