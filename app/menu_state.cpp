#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_record.h"

namespace {

const UINT kEnableOrder[] = {52, 32, 33, 34, 81, 82, 83, 84, 85, 86, 87, 103, 101, 102, 37, 35};
const UINT kGreyOrder[] = {52, 32, 33, 34, 81, 82,  83,  84,  85, 86, 87,
                           61, 62, 63, 64, 65, 103, 101, 102, 37, 35};

const char* const kAnalogColourItems[] = {"&Day", "&Night", "&Tick", "&Pointer", "&Text"};
const char* const kDigitalColourItems[] = {"Face Color - &Day", "Face Color - &Night",
                                           "Digit &Background", "Di&git", "&Text"};

constexpr int kOptionsPosition = 2;
constexpr int kChangeColorsPosition = 0;

}  // namespace

void EnableSelectionCommands() {
  HMENU menu = GetMenu(mainWindow);
  if (!menu) return;
  for (UINT id : kEnableOrder) EnableMenuItem(menu, id, MF_BYCOMMAND | MF_ENABLED);

  HMENU colours = GetSubMenu(GetSubMenu(menu, kOptionsPosition), kChangeColorsPosition);
  if (!colours) return;
  for (int position = 4; position >= 0; --position) {
    RemoveMenu(colours, position, MF_BYPOSITION);
  }
  const bool digital = (clockTable[selectedClock].style & STYLE_FACE_MASK) >= STYLE_DIGITAL;
  const char* const* texts = digital ? kDigitalColourItems : kAnalogColourItems;
  for (int i = 0; i < 5; ++i) {
    AppendMenu(colours, MF_STRING | MF_ENABLED, CMD_COLOR_DAY + i, texts[i]);
  }
}

void GreySelectionCommands() {
  HMENU menu = GetMenu(mainWindow);
  if (!menu) return;
  for (UINT id : kGreyOrder) EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
}
