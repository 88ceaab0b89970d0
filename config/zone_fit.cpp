#include "config/zone_fit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "clocks/clock_zone.h"
#include "platform/calendar.h"

namespace {

constexpr int kRefreshSeconds = 30;  // the display's timer period, aligned to the wall clock
constexpr int kAimYears = 2;         // the years every figure is also given for
constexpr int kShortlist = 4;        // rules per end that the exact run compares
constexpr int kFirstYear = 1971;     // a clock's timeValue holds dates up to 2105
constexpr int kEndYear = 2106;

struct Samples {
  int64_t start;                // UTC seconds of the first sample
  std::vector<int16_t> offset;  // minutes east of GMT, one per hour
  std::vector<int8_t> isDst;    // the database's daylight-saving flag of that hour
};

struct Score {
  long right = 0, total = 0;        // all sampled years
  long aimRight = 0, aimTotal = 0;  // the first kAimYears years
};

// The years just ahead count first, the later ones only between rules equal on those: the
// list is made anew with every new time-zone database.
bool Better(const Score& a, const Score& b) {
  return a.aimRight != b.aimRight ? a.aimRight > b.aimRight : a.right > b.right;
}

struct Fit {
  int base = 0;
  DstRule start = {}, end = {};
  Score score;
};

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int YearOf(int64_t seconds) { return calendar::CivilFromSeconds(seconds).year; }

// A plain tz name whose file in the database is a regular file of the database's format;
// anything else would make the library quietly fall back to GMT, or read a device.
bool IsDatabaseZone(const char* zone) {
  if (zone == nullptr || zone[0] == '\0' || zone[0] == '/' || strstr(zone, "..") != nullptr)
    return false;
  FILE* file = OpenRegularFile((ZoneDatabaseDir() + "/" + zone).c_str(), "rb");
  if (file == nullptr) return false;
  char magic[4] = {};
  const bool tzif = fread(magic, 1, sizeof magic, file) == sizeof magic &&
                    memcmp(magic, "TZif", sizeof magic) == 0;
  fclose(file);
  return tzif;
}

// The offset of every hour. The database is asked every six hours and, where two answers
// differ, at the hours between them until the switch is found; zones never switch twice
// within six hours.
Samples SampleZone(const char* zone, int fromYear, int years) {
  Samples s;
  s.start = calendar::DaysFromCivil(fromYear, 1, 1) * 86400;
  const int64_t end = calendar::DaysFromCivil(fromYear + years, 1, 1) * 86400;
  const size_t hours = static_cast<size_t>((end - s.start) / 3600);
  s.offset.resize(hours);
  s.isDst.resize(hours);
  ClockZone bound;
  SetMemberString(bound.name, sizeof(bound.name), zone);
  auto at = [&](size_t i) {
    ZoneSpan span = {};
    LookUpZone(bound, s.start + 3600 * static_cast<int64_t>(i), &span);
    return std::pair<int16_t, int8_t>(static_cast<int16_t>(span.offsetSeconds / 60),
                                      span.isDst != 0);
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
    const size_t b = std::min(a + kStep, hours - 1);
    const auto next = b > a ? at(b) : prev;
    if (next == prev) {
      fill(a, b + 1, prev);
    } else {
      size_t lo = a, hi = b;  // prev at lo, next at hi
      while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        (at(mid) == prev ? lo : hi) = mid;
      }
      fill(a, hi, prev);
      fill(hi, b + 1, next);
    }
    prev = next;
  }
  return s;
}

// The day of the month that the clocks' rule evaluation gives the rule in year, as the start
// rule or as the end rule (the two differ for week 4).
int RuleDayOf(const DstRule& rule, bool isEnd, int year) {
  ClockRecord clock;
  const DstRule other = {1, 1, 0, 0, 0, 0};
  clock.dstStart = isEnd ? other : rule;
  clock.dstEnd = isEnd ? rule : other;
  clock.timeValue = MakeTimeValue(year, 1, 1, 12, 0, 0);
  clock.hour = 12;
  EvaluateDst(clock);
  return isEnd ? clock.dstEnd.day : clock.dstStart.day;
}

// A clock as the display runs it with the PC on GMT: every refresh evaluates the rule from
// the time shown by the previous one, computes the time and, when the rule read at the new
// time flips, computes it again. What the rule reads changes only at the day boundaries
// around its switch days, at the hours of those days and at month boundaries, so the run
// jumps from one such moment to the next. An hour is right when the clock shows the zone's
// real offset.
class ModelClock {
 public:
  ModelClock(int base, const DstRule& start, const DstRule& end) : base_(base) {
    clock_.dstStart = start;
    clock_.dstEnd = end;
  }

  Score Run(const Samples& s) {
    const size_t hours = s.offset.size();
    const int64_t aimEnd = calendar::DaysFromCivil(YearOf(s.start) + kAimYears, 1, 1) * 86400;
    const size_t aimHours = std::min(hours, static_cast<size_t>((aimEnd - s.start) / 3600));
    Score score;
    size_t sample = 0;
    const int64_t shift = base_ * 60;
    int64_t t = s.start - 3 * 86400;  // a few days to settle before the first sample
    int flag = 0;
    int64_t prevShown = t - kRefreshSeconds + shift;
    while (sample < hours) {
      const int first = Evaluate(prevShown, flag);
      int64_t shown = t + shift + 3600 * first;
      const int now = Evaluate(shown, first);
      if (now != first) shown = t + shift + 3600 * now;
      int64_t next = t + kRefreshSeconds;
      if (now == flag && first == flag) {
        const int64_t boundary = NextBoundary(prevShown);
        if (shown < boundary) {
          // Every refresh before the boundary repeats this one.
          const int64_t steps = (boundary - shown + kRefreshSeconds - 1) / kRefreshSeconds - 1;
          shown += steps * kRefreshSeconds;
          next += steps * kRefreshSeconds;
        }
      }
      for (; sample < hours && s.start + 3600 * static_cast<int64_t>(sample) < next; ++sample) {
        const bool right = s.offset[sample] == base_ + 60 * now;
        score.total++;
        score.right += right;
        if (sample < aimHours) {
          score.aimTotal++;
          score.aimRight += right;
        }
      }
      flag = now;
      prevShown = shown;
      t = next;
    }
    return score;
  }

 private:
  struct Days {
    int start, end;
  };

  int Evaluate(int64_t shown, int flag) {
    clock_.timeValue = static_cast<uint32_t>(shown);
    clock_.hour = static_cast<int16_t>((shown - FloorDiv(shown, 86400) * 86400) / 3600);
    clock_.dstActive = static_cast<uint8_t>(flag);
    EvaluateDst(clock_);
    return clock_.dstActive ? 1 : 0;
  }

  const Days& DaysOf(int year) {
    auto it = days_.find(year);
    if (it == days_.end()) {
      ClockRecord probe = clock_;
      probe.timeValue = MakeTimeValue(year, 1, 1, 12, 0, 0);
      probe.hour = 12;
      EvaluateDst(probe);
      it = days_.emplace(year, Days{probe.dstStart.day, probe.dstEnd.day}).first;
    }
    return it->second;
  }

  // The first moment after shown at which the rule may read differently: the next hour on a
  // switch day, else the start of a switch day, of the day after one, or of the next month.
  int64_t NextBoundary(int64_t shown) {
    const int64_t day = FloorDiv(shown, 86400);
    const calendar::CivilTime c = calendar::CivilFromSeconds(day * 86400);
    const Days& d = DaysOf(c.year);
    const bool startMonth = c.month == clock_.dstStart.month;
    const bool endMonth = c.month == clock_.dstEnd.month;
    if ((startMonth && c.day == d.start) || (endMonth && c.day == d.end))
      return (FloorDiv(shown, 3600) + 1) * 3600;
    int64_t boundary = calendar::DaysFromCivil(c.year, c.month + 1, 1);
    auto consider = [&](int switchDay) {
      for (int k : {switchDay, switchDay + 1}) {
        if (k > c.day) boundary = std::min(boundary, day + (k - c.day));
      }
    };
    if (startMonth) consider(d.start);
    if (endMonth) consider(d.end);
    return boundary * 86400;
  }

  int base_;
  ClockRecord clock_;
  std::map<int, Days> days_;
};

Score RunClock(const Samples& s, int base, const DstRule& start, const DstRule& end) {
  return ModelClock(base, start, end).Run(s);
}

// Every rule the lists can hold: a weekday of a week of a month, or a fixed day. "Last" comes
// first, so that it wins over a fourth week that the end rule also takes as the last one.
std::vector<DstRule> CandidateRules() {
  std::vector<DstRule> rules;
  for (int month = 1; month <= 12; ++month) {
    for (int week : {5, 1, 2, 3, 4}) {
      for (int weekday = 1; weekday <= 7; ++weekday) {
        rules.push_back(DstRule{static_cast<int8_t>(month), 0, static_cast<int8_t>(week),
                                static_cast<int8_t>(weekday), 0, 0});
      }
    }
    for (int day = 1; day <= 31; ++day)
      rules.push_back(DstRule{static_cast<int8_t>(month), static_cast<int8_t>(day), 0, 0, 0, 0});
  }
  return rules;
}

struct Switch {
  size_t index;  // first sample of the new state
  int year;      // of the standard local date
  bool aim;      // within the first kAimYears years
};

// The moment, in UTC seconds, at which the display switches under the rule in year: on the
// start day at the hour in standard time, on the end day at the hour in daylight time
// (hour 0 of an end rule is 24:00). A day past the month's end never comes: the switch then
// falls on the first of the next month.
int64_t SwitchMoment(const DstRule& rule, bool isEnd, int day, int year, int base) {
  const int length = calendar::DaysInMonth(year, rule.month);
  int64_t local;
  if (day > length) {
    local = calendar::DaysFromCivil(year, rule.month, length + 1) * 86400;
  } else {
    const int hour = isEnd && rule.hour == 0 ? 24 : rule.hour;
    local = calendar::DaysFromCivil(year, rule.month, std::max(day, 1)) * 86400 + hour * 3600;
  }
  return local - base * 60 - (isEnd ? 3600 : 0);
}

// The best rules for one end of the daylight-saving period, by how many hours each misses
// the real switches.
std::vector<DstRule> Shortlist(const Samples& s, int base, bool isEnd, bool spansNewYear,
                               const std::vector<Switch>& switches) {
  struct Ranked {
    long aimMiss, miss;
    DstRule rule;
  };
  std::vector<Ranked> ranked;
  std::vector<int> days(switches.size());
  for (DstRule rule : CandidateRules()) {
    if (isEnd && spansNewYear && rule.month == 12) continue;
    for (size_t k = 0; k < switches.size(); ++k) days[k] = RuleDayOf(rule, isEnd, switches[k].year);
    for (int hour = 0; hour < 24; ++hour) {
      rule.hour = static_cast<int8_t>(hour);
      long aimMiss = 0, miss = 0;
      for (size_t k = 0; k < switches.size(); ++k) {
        const Switch& sw = switches[k];
        const int64_t rel = SwitchMoment(rule, isEnd, days[k], sw.year, base) - s.start;
        const int64_t first = -FloorDiv(-rel, 3600);
        const long hours = std::labs(static_cast<long>(first - static_cast<int64_t>(sw.index)));
        miss += hours;
        if (sw.aim) aimMiss += hours;
      }
      ranked.push_back({aimMiss, miss, rule});
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.aimMiss != b.aimMiss ? a.aimMiss < b.aimMiss : a.miss < b.miss;
  });
  std::vector<DstRule> best;
  for (size_t i = 0; i < ranked.size() && best.size() < kShortlist; ++i)
    best.push_back(ranked[i].rule);
  return best;
}

Fit FitBase(const Samples& s, int base) {
  Fit fit;
  fit.base = base;
  fit.score = RunClock(s, base, DstRule{}, DstRule{});
  std::vector<Switch> on, off;
  const int aimEnd = YearOf(s.start) + kAimYears;
  int prev = -1, first = -1;
  for (size_t i = 0; i < s.offset.size(); ++i) {
    const int need = s.offset[i] == base ? 0 : s.offset[i] == base + 60 ? 1 : -1;
    if (need < 0) continue;
    if (first < 0) first = need;
    if (prev >= 0 && need != prev) {
      const int64_t local = s.start + 3600 * static_cast<int64_t>(i) + base * 60;
      const int year = YearOf(local);
      (need ? on : off).push_back({i, year, year < aimEnd});
    }
    prev = need;
  }
  if (on.empty() || off.empty()) return fit;
  const bool spansNewYear = first == 1;
  const std::vector<DstRule> starts = Shortlist(s, base, false, spansNewYear, on);
  const std::vector<DstRule> ends = Shortlist(s, base, true, spansNewYear, off);
  for (const DstRule& start : starts) {
    for (const DstRule& end : ends) {
      const Score score = RunClock(s, base, start, end);
      if (Better(score, fit.score)) {
        fit.start = start;
        fit.end = end;
        fit.score = score;
        // Nothing beats every hour right.
        if (score.right == score.total) return fit;
      }
    }
  }
  return fit;
}

// The standard offset is the one the database marks as standard most often. Where that one
// leaves hours wrong (a 30-minute or two-hour shift, a daylight-saving time below standard
// time) another base replaces it only when it gets clearly more hours right.
Fit FitSamples(const Samples& s) {
  std::map<int, long> standard, all;
  for (size_t i = 0; i < s.offset.size(); ++i) {
    all[s.offset[i]]++;
    if (!s.isDst[i]) standard[s.offset[i]]++;
  }
  const auto& counts = standard.empty() ? all : standard;
  const int base = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                     return a.second < b.second;
                   })->first;
  const Fit standardFit = FitBase(s, base);
  Fit best = standardFit;
  if (best.score.right == best.score.total) return best;
  for (const auto& entry : all) {
    for (int candidate : {entry.first, entry.first - 60}) {
      if (candidate == base) continue;
      const Fit fit = FitBase(s, candidate);
      if (Better(fit.score, best.score) &&
          fit.score.aimRight - standardFit.score.aimRight > standardFit.score.aimTotal / 100)
        best = fit;
    }
  }
  return best;
}

bool ValidYears(int fromYear, int years) {
  return years >= 1 && fromYear >= kFirstYear && fromYear <= kEndYear - years;
}

void PutScore(const Score& score, ZoneFit* out) {
  out->hoursRight = score.right;
  out->hoursTotal = score.total;
  out->aimHoursRight = score.aimRight;
  out->aimHoursTotal = score.aimTotal;
}

}  // namespace

BOOL FitZone(const char* zone, int fromYear, int years, ZoneFit* out) {
  if (out == nullptr || !ValidYears(fromYear, years) || !IsDatabaseZone(zone)) return FALSE;
  const Fit fit = FitSamples(SampleZone(zone, fromYear, years));
  out->baseMinutes = fit.base;
  out->start = fit.start;
  out->end = fit.end;
  PutScore(fit.score, out);
  return TRUE;
}

BOOL ScoreZoneRules(const char* zone, int fromYear, int years, ZoneFit* fit) {
  if (fit == nullptr || !ValidYears(fromYear, years) || !IsDatabaseZone(zone)) return FALSE;
  PutScore(RunClock(SampleZone(zone, fromYear, years), fit->baseMinutes, fit->start, fit->end),
           fit);
  return TRUE;
}
