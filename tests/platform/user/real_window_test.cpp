// A real window on the X server: the screen shows the window's surface pixel for pixel,
// the real menu and a real dialog open and close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win.h"
#include "platform/win_automation.h"
#include "tests/platform/user/test_window.h"

namespace {

const RES_MENUITEM kMenuItems[] = {
    {MF_POPUP, 0, "&File"}, {0, 10, "&New"},
    {MF_END, 15, "E&xit"},  {MF_POPUP | MF_HELP | MF_END, 0, "\b&Help"},
    {MF_END, 75, "&About"},
};
const RES_MENU kMenus[] = {{"TESTMENU", kMenuItems, 5}};
const RES_DLGITEM kAboutItems[] = {
    {"STATIC", "HORIVAN", 0xFFFF, 10, 10, 100, 10, WS_VISIBLE | SS_CENTER},
    {"EDIT", "", 257, 10, 30, 60, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", "", 264, 10, 50, 77, 60, WS_VISIBLE | CBS_SIMPLE | CBS_SORT | WS_TABSTOP},
    {"BUTTON", "&OK", IDOK, 48, 138, 38, 15, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const RES_DIALOG kDialogs[] = {
    {"ABOUT", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 28, 26, 139, 159, "ABOUT", "Helv", 8,
     kAboutItems, 4},
};
const RESOURCE_TABLE kTable = {kMenus, 1, kDialogs, 1, nullptr, 0, nullptr, 0, nullptr, 0};

BOOL AboutProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessage(dlg, 264, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Tokyo"));
    SendDlgItemMessage(dlg, 264, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Lima"));
    return TRUE;
  }
  if (message == WM_COMMAND && wParam == IDOK) {
    EndDialog(dlg, 1);
    return TRUE;
  }
  return FALSE;
}

// Serves the queue for a while, so the X server maps and paints the window.
void Settle(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    AutoPumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Serves the queue until the screen shows the window's surface (at most 2 s); the screen's
// pixels are left in screen.
bool ScreenShowsSurface(HWND hwnd, std::vector<uint32_t>* screen, int* width, int* height) {
  std::vector<uint32_t> surface;
  int sw = 0, sh = 0;
  for (int attempt = 0; attempt < 50; ++attempt) {
    Settle(40);
    if (AutoGetWindowPixels(hwnd, &surface, &sw, &sh) &&
        AutoGrabScreenPixels(hwnd, screen, width, height) && *width == sw && *height == sh &&
        *screen == surface)
      return true;
  }
  return false;
}

// Dark pixels (the static text's glyphs) inside a rectangle of client pixels.
int DarkPixels(const std::vector<uint32_t>& pixels, int width, const RECT& r) {
  int dark = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      dark += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 96;
    }
  }
  return dark;
}

// The first thing a user sees of the dialog (no settling first): its face and the text of
// its static control, both on the screen and in the window's own pixels.
void ExpectPaintedDialog(HWND dlg) {
  RECT text{10, 10, 110, 20};
  ASSERT_TRUE(MapDialogRect(dlg, &text));
  std::vector<uint32_t> screen, own;
  int gw = 0, gh = 0, ow = 0, oh = 0;
  ASSERT_TRUE(AutoGrabScreenPixels(dlg, &screen, &gw, &gh));
  ASSERT_TRUE(AutoGetWindowPixels(dlg, &own, &ow, &oh));
  EXPECT_EQ(ow, gw);
  EXPECT_EQ(oh, gh);
  ASSERT_GE(gh, text.bottom);
  EXPECT_NE(std::count(screen.begin(), screen.end(), screen[0]), static_cast<long>(screen.size()));
  EXPECT_GT(DarkPixels(screen, gw, text), 20);
  EXPECT_GT(DarkPixels(own, ow, text), 20);
  RECT face{0, text.bottom, static_cast<int16_t>(gw), static_cast<int16_t>(text.bottom + 4)};
  EXPECT_EQ(DarkPixels(screen, gw, face), 0);
}

TEST(RealWindow, ScreenShowsTheSurfaceAndMenuAndDialogWork) {
  ASSERT_EQ(AutoDevicePixelRatio(), 1.0);
  RegisterResources(&kTable);
  RegisterTestClass();
  HWND hwnd = CreateWindow("TestWindow", "Real", WS_OVERLAPPEDWINDOW, 40, 40, 320, 240, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_TRUE(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT a{10, 10, 60, 40}, b{100, 50, 101, 51};
  FillRect(dc, &a, red);
  FillRect(dc, &b, blue);
  Rectangle(dc, 150, 20, 200, 90);
  ReleaseDC(hwnd, dc);
  DeleteObject(red);
  DeleteObject(blue);

  std::vector<uint32_t> surface, screen;
  int sw = 0, sh = 0, gw = 0, gh = 0;
  ASSERT_TRUE(AutoGetWindowPixels(hwnd, &surface, &sw, &sh));
  bool same = false;
  for (int attempt = 0; attempt < 50 && !same; ++attempt) {
    Settle(40);
    same =
        AutoGrabScreenPixels(hwnd, &screen, &gw, &gh) && gw == sw && gh == sh && screen == surface;
  }
  ASSERT_EQ(gw, sw);
  ASSERT_EQ(gh, sh);
  EXPECT_TRUE(same);
  EXPECT_EQ(screen[20 * gw + 20], 0xFF0000u);
  EXPECT_EQ(screen[50 * gw + 100], 0x0000FFu);
  EXPECT_EQ(screen[20 * gw + 150], 0x000000u);

  // The real menu (its help popup at the right end of the bar) posts the command; the command
  // opens a real dialog, scripted.
  Log().clear();
  ASSERT_TRUE(AutoChooseMenuItem(hwnd, 75));
  Settle(20);
  ASSERT_EQ(CountOf(WM_COMMAND), 1);
  int seen = 0;
  AutoScriptDialog("About", {AutoCall(ExpectPaintedDialog), AutoType(257, "1:00"),
                             AutoPick(264, "Tokyo"), AutoCall([&seen](HWND dlg) {
                               Settle(100);
                               seen = IsWindowVisible(dlg);
                               char text[20];
                               GetDlgItemText(dlg, 264, text, sizeof text);
                               EXPECT_STREQ(text, "Tokyo");
                             }),
                             AutoClick(IDOK)});
  EXPECT_EQ(DialogBox(nullptr, "About", hwnd, AboutProc), 1);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(IsWindowEnabled(hwnd));

  AutoScriptDialog("MessageBox", {AutoClick(IDCANCEL)});
  EXPECT_EQ(MessageBox(hwnd, "Save current configuration before quit?", "HORIVAN", 0x23), IDCANCEL);

  // The common dialogs open as Qt's own widget dialogs and follow their scripts.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("horiv-x11-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "clocks.dat") << "x";
  char file[256] = "*.dat";
  OPENFILENAME ofn{};
  ofn.lStructSize = 72;
  ofn.hwndOwner = hwnd;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  const std::string initialDir = dir.string();
  ofn.lpstrInitialDir = initialDir.c_str();
  ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
  AutoScriptDialog("FILEOPENORD", {AutoCall([](HWND) { Settle(100); }), AutoPick(1121, "sub"),
                                   AutoType(1152, "CLOCKS.DAT"), AutoClick(IDOK)});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(file), (dir / "sub" / "clocks.dat").string());
  std::filesystem::remove_all(dir);
  LOGFONT lf{};
  CHOOSEFONT cf{};
  cf.lStructSize = 46;
  cf.hwndOwner = hwnd;
  cf.lpLogFont = &lf;
  cf.Flags = CF_SCREENFONTS;
  AutoScriptDialog("FORMATDLGORD31",
                   {AutoCall([](HWND) { Settle(100); }), AutoPick(1136, "Liberation Serif"),
                    AutoPick(1138, "12"), AutoClick(IDOK)});
  ASSERT_TRUE(ChooseFont(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
  EXPECT_EQ(lf.lfHeight, -16);
  COLORREF custom[16] = {};
  CHOOSECOLOR cc{};
  cc.lStructSize = 32;
  cc.hwndOwner = hwnd;
  cc.lpCustColors = custom;
  AutoScriptDialog("CHOOSECOLOR",
                   {AutoCall([](HWND) { Settle(100); }), AutoPickIndex(720, 3), AutoClick(IDOK)});
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, GetBasicColor(3));
  EXPECT_TRUE(IsWindowEnabled(hwnd));

  AutoUserClose(hwnd);
  Settle(20);
  EXPECT_FALSE(IsWindow(hwnd));
  AutomationReset();
}

// A paint sends its update area to the screen and nothing else: pixels drawn elsewhere
// through a DC still out reach the screen only when that DC is released.
TEST(RealWindow, APaintSendsItsUpdateAreaAlone) {
  RegisterResources(&kTable);
  RegisterTestClass();
  HWND hwnd = CreateWindow("TestWindow", "Real", WS_OVERLAPPEDWINDOW, 40, 40, 320, 240, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_TRUE(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  std::vector<uint32_t> screen;
  int gw = 0, gh = 0;
  auto screenShowsSurface = [&] { return ScreenShowsSurface(hwnd, &screen, &gw, &gh); };
  ASSERT_TRUE(screenShowsSurface());
  HDC dc = GetDC(hwnd);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT all;
  GetClientRect(hwnd, &all);
  FillRect(dc, &all, red);
  RECT area{20, 20, 60, 50};
  InvalidateRect(hwnd, &area, FALSE);
  UpdateWindow(hwnd);
  Settle(200);
  ASSERT_TRUE(AutoGrabScreenPixels(hwnd, &screen, &gw, &gh));
  ASSERT_GT(gw, 100);
  ASSERT_GT(gh, 100);
  EXPECT_EQ(screen[30 * gw + 30], 0xFF0000u);
  EXPECT_EQ(screen[49 * gw + 59], 0xFF0000u);
  EXPECT_EQ(screen[50 * gw + 60], 0xFFFFFFu);
  EXPECT_EQ(screen[100 * gw + 100], 0xFFFFFFu);
  ReleaseDC(hwnd, dc);
  DeleteObject(red);
  EXPECT_TRUE(screenShowsSurface());
  EXPECT_EQ(screen[100 * gw + 100], 0xFF0000u);
  DestroyWindow(hwnd);
  DrainQueue();
  AutomationReset();
}

// A window far larger than the band its parts are sent through: a whole paint, then parts
// of rows (a tick's boxes, wider and taller than a band), each reach the screen whole.
TEST(RealWindow, ALargeWindowReachesTheScreenWhole) {
  RegisterResources(&kTable);
  RegisterTestClass();
  HWND hwnd = CreateWindow("TestWindow", "Large", WS_OVERLAPPEDWINDOW, 0, 0, 1200, 900, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_TRUE(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  std::vector<uint32_t> screen;
  int gw = 0, gh = 0;
  auto screenShowsSurface = [&] { return ScreenShowsSurface(hwnd, &screen, &gw, &gh); };
  RECT all;
  GetClientRect(hwnd, &all);
  ASSERT_GT(all.right, 1000);
  ASSERT_GT(all.bottom, 700);
  HDC dc = GetDC(hwnd);
  // Bands of colour every 7 rows and 13 columns, so a part put in the wrong place shows.
  for (int y = 0; y < all.bottom; y += 7) {
    for (int x = 0; x < all.right; x += 13) {
      HBRUSH brush =
          CreateSolidBrush(RGB(x * 255 / all.right, y * 255 / all.bottom, (x + y) % 256));
      RECT r{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 13),
             static_cast<int16_t>(y + 7)};
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
  }
  ReleaseDC(hwnd, dc);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  EXPECT_TRUE(screenShowsSurface());

  // Parts of rows: two boxes that do not start at the left edge, one of them taller than a
  // band holds of its rows.
  dc = GetDC(hwnd);
  HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
  RECT tall{300, 10, 900, 700}, small{20, 750, 120, 790};
  FillRect(dc, &tall, green);
  FillRect(dc, &small, green);
  ReleaseDC(hwnd, dc);
  DeleteObject(green);
  EXPECT_TRUE(screenShowsSurface());
  EXPECT_EQ(screen[static_cast<size_t>(650) * gw + 850], 0x00C800u);
  DestroyWindow(hwnd);
  DrainQueue();
  AutomationReset();
}

}  // namespace
