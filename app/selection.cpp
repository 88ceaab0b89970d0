#include "app/app_state.h"
#include "app/clock_announce.h"
#include "app/commands.h"
#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"
#include "dialogs/city_dialogs.h"
#include "display/cell_drawing.h"
#include "render/clock_drawing.h"
#include "render/text_contrast.h"

BOOL HitTestClocks(const ClockRecord* table, int count, int x, int y, int* slotOut) {
  for (int i = 0; i < count; ++i) {
    const RECT& r = table[i].rect;
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) {
      *slotOut = i;
      return TRUE;
    }
  }
  return FALSE;
}

void SelectClock(int slot) {
  HDC dc = GetDC(mainWindow);
  if (!dc) return;
  slot = SlotOfCell(slot);
  if (selectionOn == 1 && slot != selectedClock) {
    RedrawCell(clockTable, clockTable[selectedClock], dc, appInstance);
  }
  selectedClock = static_cast<int16_t>(slot);
  selectionOn = 1;
  DrawSelectionMark(clockTable[selectedClock], dc);
  EnableSelectionCommands();
  ReleaseDC(mainWindow, dc);
  AnnounceClocks();
}

void DeselectClock() {
  HDC dc = GetDC(mainWindow);
  if (!dc) return;
  selectionOn = 0;
  RedrawCell(clockTable, clockTable[selectedClock], dc, appInstance);
  GreySelectionCommands();
  ReleaseDC(mainWindow, dc);
  AnnounceClocks();
}

void ClickClock(int x, int y) {
  int hit = 0;
  if (!HitTestClocks(clockTable, clockCount, x, y, &hit)) return;
  hit = SlotOfCell(hit);
  // A click on the selected clock takes the mark off; any other click selects.
  if (hit == selectedClock && selectionOn == 1) {
    DeselectClock();
  } else {
    SelectClock(hit);
  }
}

void AddClock() {
  if (clockCount >= MAX_CLOCKS) {
    ShowProgramMessage(
        "Only 50 clocks are allowed on this display surface! Use File|New to get another "
        "display surface!");
    return;
  }
  // After an Open of a file without clocks, slot 0 still holds the local clock in memory:
  // bring it back first, so the new city becomes slot 1 and the local zone stays as it was.
  const bool restoredLocal = clockCount < 1;
  if (restoredLocal) clockCount = 1;
  const int before = clockCount;
  if (OpenModalDialog("Cities", CITYDLGBOXPROC3)) InvalidateRect(mainWindow, nullptr, TRUE);
  // The new clock takes the look its slot holds; its name and date must read on that face.
  if (clockCount > before) MakeTextReadable(clockTable[clockCount - 1]);
  if (restoredLocal && clockCount == 1) clockCount = 0;
}

void DeleteClock() {
  if (selectionOn != 1 || selectedClock == LOCAL_SLOT || selectedClock == GMT_SLOT) return;
  HDC dc = GetDC(mainWindow);
  RedrawCell(clockTable, clockTable[selectedClock], dc, appInstance);
  selectionOn = 0;
  GreySelectionCommands();
  for (int i = selectedClock + 1; i < clockCount; ++i) {
    clockTable[i - 1] = clockTable[i];
    CopyClockZone(i - 1, i);
    CopyClockSun(i - 1, i);
  }
  if (clockCount > 0) {
    --clockCount;
    UnbindClockZone(clockCount);
    ClearClockSun(clockCount);
  }
  FullRepaint();
  ReleaseDC(mainWindow, dc);
  configModified = 1;
  AnnounceClocks();
}

void CopyClock() {
  if (clockCount >= MAX_CLOCKS) return;
  clockTable[clockCount] = clockTable[selectedClock];
  CopyClockZone(clockCount, selectedClock);
  CopyClockSun(clockCount, selectedClock);
  clockZones[clockCount].followsPc = 0;
  ++clockCount;
  FullRepaint();
  configModified = 1;
}

void ChangeCityAndDst() {
  if (selectedClock == GMT_SLOT) return;
  if (OpenModalDialog("Cities", CITYDLGBOXPROC)) InvalidateRect(mainWindow, nullptr, TRUE);
}

void ApplyColorToAll() {
  const ClockRecord source = clockTable[selectedClock];
  COLORREF night, day, tick, pointer, text, alarm;
  GetColors(source, &night, &day, &tick, &pointer, &text, &alarm);
  for (int i = 0; i < clockCount; ++i) {
    SetColors(clockTable[i], night, day, tick, pointer, text, alarm);
  }
  FullRepaint();
  configModified = 1;
}

void ApplyFontToAll() {
  const ClockRecord source = clockTable[selectedClock];
  char face[FONT_FACE_SIZE];
  CopyMemberString(face, sizeof face, source.fontFace, sizeof source.fontFace);
  for (int i = 0; i < clockCount; ++i) {
    ClockRecord& r = clockTable[i];
    SetMemberString(r.fontFace, sizeof r.fontFace, face);
    r.fontHeight = source.fontHeight;
    r.fontWeight = source.fontWeight;
    r.fontItalic = source.fontItalic;
  }
  FullRepaint();
  configModified = 1;
}

void DropSelectionOutsideConfiguration() {
  const bool inside = clockCount > 0 && (selectedClock == GMT_SLOT || selectedClock < clockCount);
  if (selectionOn == 1 && !inside) {
    selectionOn = 0;
    GreySelectionCommands();
  }
  AnnounceClocks();
}
