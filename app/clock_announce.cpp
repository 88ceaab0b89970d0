#include "app/clock_announce.h"

#include <vector>

#include "app/commands.h"
#include "platform/win.h"
#include "render/digital_face.h"

namespace {

constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// The digits as the digital faces draw them, a blank tens digit read as 0.
std::string SpokenTime(const ClockRecord& record) {
  char time[TIME_TEXT_LENGTH + 8];
  FormatTime(record, time);
  std::string text = time;
  if (!text.empty() && text[0] == ' ') text[0] = '0';
  if ((record.style >> 8) == (STYLE_12H >> 8)) text += record.isPm ? " PM" : " AM";
  return text;
}

std::string SpokenDate(const ClockRecord& record) {
  const ClockDate date = BreakDownTimeValue(record.timeValue);
  return std::string(kWeekdays[date.weekday % 7]) + " " + std::to_string(date.day) + " " +
         kMonths[date.month % 12];
}

}  // namespace

std::string ClockAnnouncement(const ClockRecord& record) {
  char city[CITY_NAME_SIZE];
  CopyMemberString(city, sizeof city, record.cityName, sizeof record.cityName);
  std::string text = city;
  if (!text.empty()) text += ", ";
  text += SpokenTime(record) + ", " + SpokenDate(record) + ", ";
  text += record.isNight ? "night" : "day";
  return text;
}

void AnnounceClocks() {
  const int cells = clockCount < 0 ? 0 : clockCount > MAX_CLOCKS ? MAX_CLOCKS : clockCount;
  std::vector<std::string> names(static_cast<size_t>(cells));
  std::vector<ACCESSIBLEITEM> items(static_cast<size_t>(cells));
  for (int i = 0; i < cells; ++i) {
    const ClockRecord& record = clockTable[SlotOfCell(i)];
    names[i] = ClockAnnouncement(record);
    items[i] = {names[i].c_str(), record.rect};
  }
  int focused = -1;
  if (selectionOn == 1) focused = CellOfSlot(selectedClock);
  if (focused >= cells) focused = -1;
  SetAccessibleItems(mainWindow, items.data(), cells, focused);
}
