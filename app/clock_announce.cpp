#include "app/clock_announce.h"

#include <vector>

#include "app/coming_changes.h"
#include "app/commands.h"
#include "dialogs/city_rows.h"
#include "platform/program_text.h"
#include "platform/translation.h"
#include "platform/win.h"
#include "render/digital_face.h"

namespace {

constexpr const char* kWeekdays[] = {EnglishText("Sunday"),   EnglishText("Monday"),
                                     EnglishText("Tuesday"),  EnglishText("Wednesday"),
                                     EnglishText("Thursday"), EnglishText("Friday"),
                                     EnglishText("Saturday")};

// The digits as the digital faces draw them, a blank tens digit read as 0.
std::string SpokenTime(const ClockRecord& record) {
  char time[TIME_TEXT_LENGTH + 8];
  FormatTime(record, time);
  std::string text = time;
  if (!text.empty() && text[0] == ' ') text[0] = '0';
  if ((record.style >> 8) == (STYLE_12H >> 8)) {
    text = TranslateFormat(record.isPm ? EnglishText("%s PM") : EnglishText("%s AM"), {text});
  }
  return text;
}

std::string SpokenWeekday(const ClockRecord& record) {
  return TranslateText(kWeekdays[BreakDownTimeValue(record.timeValue).weekday % 7]);
}

constexpr char32_t kSeparator[] = U" \u00B7 ";

}  // namespace

std::string ClockDifference(const ClockRecord& record, const ClockRecord& local) {
  const int64_t seconds =
      static_cast<int64_t>(record.timeValue) - static_cast<int64_t>(local.timeValue);
  const int64_t minutes = (seconds >= 0 ? seconds + 30 : seconds - 30) / 60;
  return OffsetDifferenceText(static_cast<int>(minutes));
}

std::string ClockAnnouncement(const ClockRecord& record, const ClockRecord& local,
                              const std::string& notice) {
  char city[CITY_NAME_SIZE];
  CopyMemberString(city, sizeof city, record.cityName, sizeof record.cityName);
  // The name may be UTF-8 or Windows-1252: the words join it as characters.
  std::u32string text = ProgramTextDecode(city);
  if (!text.empty()) text += kSeparator;
  // The words come in the user's language as UTF-8 (ASCII in English).
  text += ProgramTextDecode(SpokenTime(record) + " " + SpokenWeekday(record)) + kSeparator;
  text += ProgramTextDecode(ClockDifference(record, local));
  if (!notice.empty()) text += kSeparator + ProgramTextDecode(notice);
  return ProgramTextEncode(text);
}

void AnnounceClocks() {
  const int cells = clockCount < 0 ? 0 : clockCount > MAX_CLOCKS ? MAX_CLOCKS : clockCount;
  std::vector<std::string> names(static_cast<size_t>(cells));
  std::vector<ACCESSIBLEITEM> items(static_cast<size_t>(cells));
  for (int i = 0; i < cells; ++i) {
    const ClockRecord& record = clockTable[SlotOfCell(i)];
    names[i] = ClockAnnouncement(record, clockTable[LOCAL_SLOT], ComingChangeNotice(SlotOfCell(i)));
    items[i] = {names[i].c_str(), record.rect};
  }
  int focused = -1;
  if (selectionOn == 1) focused = CellOfSlot(selectedClock);
  if (focused >= cells) focused = -1;
  SetAccessibleItems(mainWindow, items.data(), cells, focused);
}
