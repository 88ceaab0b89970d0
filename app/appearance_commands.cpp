#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/commands.h"
#include "clocks/clock_record.h"
#include "dialogs/city_dialogs.h"
#include "display/cell_drawing.h"
#include "platform/translation.h"
#include "render/clock_drawing.h"
#include "render/face_table.h"

namespace {

#define PICTURE_NAME_BUFFER_SIZE 256

// The sizes the font dialog's list offers: below 6 points a label's letters run together,
// and a name larger than 72 points is shrunk to its cell's width anyway.
constexpr int kFontPointsMin = 6;
constexpr int kFontPointsMax = 72;

ClockRecord& Selected() { return clockTable[selectedClock]; }
bool GmtSelected() { return selectedClock == GMT_SLOT; }

}  // namespace

void SetClockStyle(int id) {
  const uint16_t style = FaceOfCommand(id)->style;
  Selected().style = style;
  if (GmtSelected()) clockTable[LOCAL_SLOT].style = style;
  RedrawSelectedCell();
  configModified = 1;
}

void SetUserPictureStyle(int id) {
  const uint16_t style = FaceOfCommand(id)->style;
  ClockRecord& s = Selected();
  s.style = style;

  // The name starts empty: a pattern there would take the place of the filter's.
  char path[PICTURE_NAME_BUFFER_SIZE] = "";
  OPENFILENAME ofn = {};
  ofn.lStructSize = 72;
  ofn.hwndOwner = mainWindow;
  ofn.hInstance = appInstance;
  const std::string filter = std::string(TranslateText("Pictures (*.png *.jpg *.jpeg *.bmp)")) +
                             '\0' + "*.png;*.jpg;*.jpeg;*.bmp" + '\0';
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = PICTURE_NAME_BUFFER_SIZE - 1;
  ofn.lpTemplateName = "filedlg2";
  ofn.Flags = OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  const BOOL chosen = GetOpenFileName(&ofn);
  // A paint inside the dialog's loop may have rebuilt slot 50 from slot 0, or turned a clock
  // whose old picture is missing into a star-field clock: the style chosen here holds.
  s.style = style;
  if (chosen) {
    if (strlen(path) >= BITMAP_PATH_SIZE) {
      ShowProgramMessage("Path to the bitmap is long. Please move your bitmap file!");
    } else {
      strcpy(s.bitmapPath, path);
    }
  }
  FullRepaint();
  configModified = 1;

  if (GmtSelected()) {
    ClockRecord& local = clockTable[LOCAL_SLOT];
    local.style = style;
    memcpy(local.bitmapPath, s.bitmapPath, sizeof local.bitmapPath);
  }
  RedrawSelectedCell();
}

void SetDateStyle(int id) {
  const uint8_t dateStyle = id == CMD_DATE_MDY    ? DATE_MDY
                            : id == CMD_DATE_WMDY ? DATE_WMDY
                                                  : DATE_NONE;
  Selected().dateStyle = dateStyle;
  if (GmtSelected()) clockTable[LOCAL_SLOT].dateStyle = dateStyle;
  RedrawSelectedCell();
  configModified = 1;
}

void ChangeClockColour(int id) {
  HDC dc = GetDC(mainWindow);
  ClockRecord& s = Selected();
  COLORREF colours[6];  // night, day, tick, pointer, text, alarm
  GetColors(s, &colours[0], &colours[1], &colours[2], &colours[3], &colours[4], &colours[5]);
  static const int kColourIndex[] = {1, 0, 2, 3, 4};  // 61 day, 62 night, 63 tick, ...
  COLORREF& chosen = colours[kColourIndex[id - CMD_COLOR_DAY]];
  chosen = ChooseClockColour(mainWindow, chosen, appInstance);
  // The chooser's modal loop may have refreshed the clocks: write back only the colours.
  SetColors(Selected(), colours[0], colours[1], colours[2], colours[3], colours[4], colours[5]);
  DrawCellBackground(clockTable, Selected(), dc, appInstance);
  DrawSelectionMark(Selected(), dc);
  DrawClockTime(Selected(), dc, nullptr);
  if (GmtSelected()) {
    SetColors(clockTable[LOCAL_SLOT], colours[0], colours[1], colours[2], colours[3], colours[4],
              colours[5]);
  }
  ReleaseDC(mainWindow, dc);
  configModified = 1;
}

void ChangeClockFont() {
  HDC dc = GetDC(mainWindow);
  ClockRecord& s = Selected();
  LOGFONT font = defaultLogFont;
  const size_t faceLength = strnlen(s.fontFace, sizeof s.fontFace);
  if (faceLength >= 1 && faceLength <= FONT_FACE_SIZE - 1) {
    memcpy(font.lfFaceName, s.fontFace, faceLength);
    font.lfFaceName[faceLength] = '\0';
    font.lfHeight = s.fontHeight;
    font.lfWidth = 0;
    font.lfWeight = s.fontWeight;
    font.lfItalic = s.fontItalic;
  }

  CHOOSEFONT cf = {};
  cf.lStructSize = 46;
  cf.hwndOwner = mainWindow;
  cf.lpLogFont = &font;
  cf.Flags =
      CF_SCREENFONTS | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT | CF_ANSIONLY | CF_LIMITSIZE;
  cf.nFontType = SCREEN_FONTTYPE;
  cf.lpTemplateName = "FontDlg";
  cf.hInstance = appInstance;
  cf.nSizeMin = kFontPointsMin;
  cf.nSizeMax = kFontPointsMax;
  if (ChooseFont(&cf)) {
    ClockRecord& chosen = Selected();
    SetMemberString(chosen.fontFace, sizeof chosen.fontFace, font.lfFaceName);
    chosen.fontWeight = font.lfWeight;
    chosen.fontItalic = font.lfItalic;
    chosen.fontHeight = font.lfHeight;
    InvalidateRect(mainWindow, nullptr, TRUE);
  }

  if (GmtSelected()) {
    ClockRecord& local = clockTable[LOCAL_SLOT];
    const ClockRecord& source = Selected();
    local.fontHeight = source.fontHeight;
    local.fontWeight = source.fontWeight;
    local.fontItalic = source.fontItalic;
    memcpy(local.fontFace, source.fontFace, sizeof local.fontFace);
  }
  RedrawSelectedCellOn(dc);
  ReleaseDC(mainWindow, dc);
  configModified = 1;
}
