#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_record.h"
#include "platform/translation.h"
#include "render/face_table.h"

namespace {

const UINT kEnableOrder[] = {52, 32, 33, 34, 81, 82, 83, 84, 85, 86, 87, 103, 101, 102, 37, 35};
const UINT kGreyOrder[] = {52, 32, 33, 34, 81, 82,  83,  84,  85, 86, 87,
                           61, 62, 63, 64, 65, 103, 101, 102, 37, 35};

const char* const kAnalogColourItems[] = {EnglishText("&Day"), EnglishText("&Night"),
                                          EnglishText("&Tick"), EnglishText("&Pointer"),
                                          EnglishText("&Text")};
const char* const kDigitalColourItems[] = {
    EnglishText("Face Color - &Day"), EnglishText("Face Color - &Night"),
    EnglishText("Digit &Background"), EnglishText("Di&git"), EnglishText("&Text")};

constexpr int kOptionsPosition = 2;
constexpr int kChangeColorsPosition = 0;
// The popups of the Options menu whose items all need a selection: greyed themselves
// without one, so they do not open onto greyed items only.
const UINT kSelectionPopups[] = {0, 1, 3};  // Change Colors, Clock Style, Show Date

void EnableSelectionPopups(HMENU menu, UINT state) {
  HMENU options = GetSubMenu(menu, kOptionsPosition);
  for (UINT position : kSelectionPopups) {
    EnableMenuItem(options, position, MF_BYPOSITION | state);
  }
}

}  // namespace

void EnableSelectionCommands() {
  HMENU menu = GetMenu(mainWindow);
  if (!menu) return;
  for (UINT id : kEnableOrder) EnableMenuItem(menu, id, MF_BYCOMMAND | MF_ENABLED);
  EnableSelectionPopups(menu, MF_ENABLED);

  HMENU colours = GetSubMenu(GetSubMenu(menu, kOptionsPosition), kChangeColorsPosition);
  if (!colours) return;
  for (int position = 4; position >= 0; --position) {
    RemoveMenu(colours, position, MF_BYPOSITION);
  }
  const bool digital = (clockTable[selectedClock].style & STYLE_FACE_MASK) >= STYLE_DIGITAL;
  const char* const* texts = digital ? kDigitalColourItems : kAnalogColourItems;
  for (int i = 0; i < 5; ++i) {
    AppendMenu(colours, MF_STRING | MF_ENABLED, CMD_COLOR_DAY + i, TranslateText(texts[i]));
  }
  MarkSelectedLook();
}

void GreySelectionCommands() {
  HMENU menu = GetMenu(mainWindow);
  if (!menu) return;
  for (UINT id : kGreyOrder) EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
  EnableSelectionPopups(menu, MF_GRAYED);
  MarkSelectedLook();
}

void MarkSelectedLook() {
  HMENU menu = GetMenu(mainWindow);
  if (!menu) return;
  UINT style = 0, date = 0;
  if (selectionOn == 1) {
    const ClockRecord& r = clockTable[selectedClock];
    for (const FaceStyle& f : FaceStyles()) {
      if (f.style == r.style) style = static_cast<UINT>(f.command);
    }
    date = r.dateStyle == DATE_MDY    ? CMD_DATE_MDY
           : r.dateStyle == DATE_WMDY ? CMD_DATE_WMDY
           : r.dateStyle == DATE_NONE ? CMD_DATE_NONE
                                      : 0;
  }
  CheckMenuRadioItem(menu, CMD_STYLE_FIRST, CMD_STYLE_LAST, style, MF_BYCOMMAND);
  CheckMenuRadioItem(menu, CMD_DATE_MDY, CMD_DATE_NONE, date, MF_BYCOMMAND);
}
