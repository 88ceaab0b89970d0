#include "display/refresh_cycle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "clocks/clock_record.h"
#include "clocks/clock_zone.h"
#include "display/picture_faults.h"
#include "platform/calendar.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"
#include "platform/win_automation.h"
#include "render/geometry.h"
#include "render/labels.h"
#include "resources/resources.h"

namespace {

// Put on a face pixel before a refresh: if it is still there afterwards, the face was not redrawn.
// It must differ from the colours the faces are drawn in.
constexpr COLORREF kMarker = 0x00123456;

// A clock of the test tables.
struct City {
  const char* name;
  int hours, minutes;
  uint16_t style;
  uint8_t date;
};

// Puts the six cities into the first six slots.
void SetCities(const City (&cities)[6]) {
  for (int i = 0; i < 6; ++i) {
    clockTable[i] = ClockRecord(cities[i].name, cities[i].hours, cities[i].minutes);
    clockTable[i].style = cities[i].style;
    clockTable[i].dateStyle = cities[i].date;
  }
}

// Owns its DC for one scope. The reference from surface() and the handle from dc() must not be
// used after the canvas is gone.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(CreateOffscreenDC(width, height)) {}
  ~Canvas() { DeleteDC(dc_); }
  HDC dc() const { return dc_; }
  Surface& surface() const { return *GetDCSurface(dc_); }
  COLORREF At(int x, int y) const { return ColorRefFromPixel(SurfacePixel(surface(), x, y)); }
  // Writes straight into the row-major pixel buffer, past any GDI state. On a 900-pixel-wide
  // canvas (150, 1) is index 1 * 900 + 150 = 1050. Coordinates are not checked against the surface
  // size.
  void Put(int x, int y, COLORREF c) {
    surface().pixels[static_cast<size_t>(y) * surface().width + x] = PixelFromColorRef(c);
  }

 private:
  HDC dc_;
};

// A table of six clocks of every drawn kind, the local clock at GMT-5:00.
class RefreshCycle : public testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(savedTable_, clockTable, sizeof clockTable);
    savedCount_ = clockCount;
    savedSelected_ = selectedClock;
    savedOn_ = selectionOn;
    RegisterResources(&worldBitmapResources);
    SetMessageBoxHook(AutoMessageBoxRecorder);

    const City cities[] = {
        {"New York", 7, 0, STYLE_ANALOG, DATE_WMDY},
        {"London", 13, 0, STYLE_DIGITAL | STYLE_24H, DATE_MDY},
        {"Delhi", 17, 30, STYLE_WORLD | STYLE_12H, DATE_NONE},
        {"Tokyo", 21, 0, STYLE_ANALOG, DATE_NONE},
        {"Rio", 9, 0, STYLE_DIGITAL | STYLE_12H, DATE_WMDY},
        {"Sydney", 22, 0, STYLE_WORLD | STYLE_24H, DATE_MDY},
    };
    clockCount = 6;
    SetCities(cities);
    selectionOn = 0;
    selectedClock = 0;
    SetAt(2026, 6, 21, 10, 15, 42);
  }
  void TearDown() override {
    std::memcpy(clockTable, savedTable_, sizeof clockTable);
    clockCount = savedCount_;
    selectedClock = savedSelected_;
    selectionOn = savedOn_;
    ClearLocalTimeOverride();
    SetMessageBoxHook(nullptr);
    AutoClearMessageBoxes();
  }

  // Sets the wall time of the PC, not GMT. The local clock's offset and daylight-saving rules turn
  // it into the times of the other clocks.
  static void SetAt(int y, int mo, int d, int h, int mi, int s) {
    SetLocalTimeOverride(MakeTimeValue(y, mo, d, h, mi, s));
  }

  static constexpr RECT kClient = {0, 0, 900, 600};

 private:
  ClockRecord savedTable_[CLOCK_SLOTS];
  int16_t savedCount_ = 0, savedSelected_ = 0, savedOn_ = 0;
};

std::vector<uint32_t> PaintAt(const RECT& client) {
  Canvas canvas(client.right, client.bottom);
  PaintClocks(ProgramWall(), canvas.dc(), client, nullptr);
  return canvas.surface().pixels;
}

// Pixels where two surfaces differ, and the first of them, for the failure message.
struct Difference {
  int count = 0;
  int x = -1, y = -1;
};

// Both buffers must come from surfaces of the same size: the position is worked out from the width
// of a, and the loop ends with the shorter buffer. At a width of 450, index 1050 is x = 150, y =
// 2.
Difference Compare(const Surface& a, const std::vector<uint32_t>& b) {
  Difference d;
  for (size_t i = 0; i < a.pixels.size() && i < b.size(); ++i) {
    if (a.pixels[i] == b[i]) continue;
    if (d.count++ == 0) {
      d.x = static_cast<int>(i % static_cast<size_t>(a.width));
      d.y = static_cast<int>(i / static_cast<size_t>(a.width));
    }
  }
  return d;
}

// A 2 x 2 24-bit picture file of one light colour, so that anything drawn over a picture
// cell shows.
std::string PlainPicture() {
  const char* dir = std::getenv("HORIV_TEST_TMP");
  std::string path = std::string(dir ? dir : "/tmp") + "/refresh-plain.bmp";
  unsigned char b[54 + 16] = {'B', 'M', sizeof b};
  b[10] = 54;
  b[14] = 40;
  b[18] = 2;
  b[22] = 2;
  b[26] = 1;
  b[28] = 24;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 6; ++i) b[54 + row * 8 + i] = i % 3 == 0 ? 0xF0 : 0xC0;
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(b), sizeof b);
  return path;
}

// A pixel of each cell's face that no hand, character or label reaches.
POINT FacePixel(const ClockRecord& record) {
  // The record's rect must already be laid out by a paint. Two pixels inside the bevel at the top
  // left corner is clear of the hands and the text.
  const FaceLayout layout = ComputeFaceLayout(record);
  return {static_cast<int16_t>(record.rect.left + layout.bevel + 2),
          static_cast<int16_t>(record.rect.top + layout.bevel + 2)};
}

}  // namespace

TEST_F(RefreshCycle, PaintLaysOutTheGridAndShowsGreenwichFirst) {
  Canvas canvas(900, 600);
  const int objects = GetGdiObjectCount();
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  EXPECT_EQ(GetGdiObjectCount(), objects);
  EXPECT_EQ(GetSaveDCDepth(canvas.dc()), 0);
  // 900 x 600 with 6 clocks: 2 rows of 3, row by row.
  EXPECT_EQ(clockTable[0].rect.left, 0);
  EXPECT_EQ(clockTable[0].rect.right, 300);
  EXPECT_EQ(clockTable[3].rect.top, 300);
  EXPECT_EQ(clockTable[5].rect.right, 900);
  const ClockRecord& gmt = clockTable[GMT_SLOT];
  EXPECT_STREQ(gmt.cityName, "GMT");
  EXPECT_EQ(gmt.gmtOffsetHours, 12);
  EXPECT_EQ(gmt.dstActive, 0);
  EXPECT_EQ(gmt.style, clockTable[0].style);
  EXPECT_EQ(gmt.rect.right, 300);
  // 10:15:42 at GMT-5:00 without daylight saving is 15:15:42 in Greenwich.
  EXPECT_EQ(gmt.hour, 15);
  EXPECT_EQ(gmt.minute, 15);
  EXPECT_EQ(clockTable[3].hour, 0);  // Tokyo, GMT+9, just after midnight
  EXPECT_EQ(clockTable[3].minute, 15);
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

TEST_F(RefreshCycle, DaylightSavingFollowsTheTimeShownNotTheStoredDate) {
  // The local clock in London and a clock in Sydney, both with their rules; the records
  // still hold the 1970 date of a fresh file. The first paint already shows summer time in
  // London and winter time in Sydney, and so does a tick across London's spring switch.
  ClockRecord& local = clockTable[LOCAL_SLOT];
  local.gmtOffsetHours = 12;
  local.dstStart = DstRule{3, 0, 5, 1, 0, 0};
  local.dstEnd = DstRule{10, 0, 5, 1, 0, 0};
  ClockRecord& sydney = clockTable[5];
  sydney.dstStart = DstRule{10, 0, 1, 1, 0, 0};
  sydney.dstEnd = DstRule{4, 0, 1, 1, 0, 0};
  Canvas canvas(900, 600);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  EXPECT_EQ(local.dstActive, 1);
  EXPECT_EQ(clockTable[GMT_SLOT].hour, 9);
  EXPECT_EQ(sydney.dstActive, 0);
  EXPECT_EQ(sydney.hour, 19);

  SetAt(2026, 3, 28, 23, 59, 50);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  EXPECT_EQ(local.dstActive, 0);
  SetAt(2026, 3, 29, 0, 0, 20);
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  EXPECT_EQ(local.dstActive, 1);
  EXPECT_EQ(clockTable[GMT_SLOT].hour, 23);
  EXPECT_EQ(clockTable[GMT_SLOT].minute, 0);
}

// A PC in London: its own clock jumps from 00:59:59 to 02:00:00 in spring and goes back from
// 01:59:59 to 01:00:00 in autumn. The GMT clock follows both switches to the second.
TEST_F(RefreshCycle, TheLocalClockFollowsThePcsOwnSwitches) {
  ClockRecord& local = clockTable[LOCAL_SLOT];
  local.gmtOffsetHours = 12;
  local.dstStart = DstRule{3, 0, 5, 1, 1, 0};
  local.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  struct Reading {
    int month, day, hour, minute, second;
    int gmtHour, gmtMinute;
  };
  const Reading spring[] = {{3, 29, 0, 59, 30, 0, 59},
                            {3, 29, 2, 0, 0, 1, 0},
                            {3, 29, 2, 0, 30, 1, 0},
                            {3, 29, 3, 0, 0, 2, 0}};
  const Reading autumn[] = {{10, 25, 1, 59, 30, 0, 59}, {10, 25, 1, 0, 0, 1, 0},
                            {10, 25, 1, 0, 30, 1, 0},   {10, 25, 1, 59, 30, 1, 59},
                            {10, 25, 2, 0, 0, 2, 0},    {10, 25, 3, 0, 0, 3, 0}};
  Canvas canvas(900, 600);
  for (const auto& readings : {std::vector<Reading>(std::begin(spring), std::end(spring)),
                               std::vector<Reading>(std::begin(autumn), std::end(autumn))}) {
    SetAt(2026, readings[0].month, readings[0].day, readings[0].hour - 1, 0, 0);
    PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
    for (const Reading& r : readings) {
      SetAt(2026, r.month, r.day, r.hour, r.minute, r.second);
      RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
      EXPECT_EQ(clockTable[GMT_SLOT].hour, r.gmtHour)
          << r.month << "/" << r.day << " " << r.hour << ":" << r.minute << ":" << r.second;
      EXPECT_EQ(clockTable[GMT_SLOT].minute, r.gmtMinute);
    }
  }
}

TEST_F(RefreshCycle, TicksEndWhereAFreshPaintWouldBe) {
  // Minutes, a new hour, a night start and midnight on clocks with and without date lines:
  // the changed parts drawn over the old picture give the picture of a fresh paint.
  struct Tick {
    int h, m, s;
  };
  const Tick ticks[] = {{10, 16, 12}, {10, 59, 50}, {11, 0, 20},  {12, 59, 58}, {13, 0, 28},
                        {18, 59, 50}, {19, 0, 20},  {23, 59, 50}, {0, 0, 20}};
  Canvas ticked(900, 600);
  PaintClocks(ProgramWall(), ticked.dc(), kClient, nullptr);
  for (const Tick& t : ticks) {
    SCOPED_TRACE(testing::Message() << t.h << ":" << t.m << ":" << t.s);
    SetAt(2026, 6, t.h < 10 ? 22 : 21, t.h, t.m, t.s);
    const int objects = GetGdiObjectCount();
    RefreshClocks(ProgramWall(), ticked.dc(), nullptr);
    EXPECT_EQ(GetGdiObjectCount(), objects);
    EXPECT_EQ(GetSaveDCDepth(ticked.dc()), 0);
    const ClockRecord before[6] = {clockTable[0], clockTable[1], clockTable[2],
                                   clockTable[3], clockTable[4], clockTable[5]};
    const std::vector<uint32_t> fresh = PaintAt(kClient);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(clockTable[i].hour, before[i].hour);
    EXPECT_TRUE(ticked.surface().pixels == fresh);
  }
}

TEST_F(RefreshCycle, HandsSweepingOverTheLabelsLeaveThemAsAPaintDraws) {
  // Analog clocks only, with long names and date lines: minute hands pass the date line at
  // the hour and the name at the half hour, hour hands point at six and twelve, one clock
  // reaches its night start and one passes midnight. After every tick the surface is the
  // fresh paint of that time.
  const City cities[] = {
      {"New York", 7, 0, STYLE_ANALOG | STYLE_12H, DATE_WMDY},
      {"Moscow Oblast", 15, 0, STYLE_ANALOG | STYLE_24H, DATE_MDY},
      {"Santiago de Chile", 9, 0, STYLE_ANALOG, DATE_WMDY},
      {"Auckland", 21, 0, STYLE_ANALOG | STYLE_24H, DATE_MDY},
      {"Tehran", 14, 30, STYLE_ANALOG | STYLE_12H, DATE_WMDY},
      {"Honolulu", 2, 0, STYLE_ANALOG, DATE_NONE},
  };
  SetCities(cities);
  struct Sweep {
    int h, m;  // the first tick; the others follow a minute apart
    const char* what;
  };
  const Sweep sweeps[] = {{10, 55, "minute hands over the date lines"},
                          {10, 25, "minute hands over the names"}};
  for (const RECT& client : {kClient, RECT{0, 0, 700, 260}}) {
    for (const Sweep& sweep : sweeps) {
      SCOPED_TRACE(sweep.what);
      SetAt(2026, 6, 21, sweep.h, sweep.m, 12);
      Canvas ticked(client.right, client.bottom);
      PaintClocks(ProgramWall(), ticked.dc(), client, nullptr);
      for (int step = 1; step <= 10; ++step) {
        const int minute = sweep.m + step;
        SCOPED_TRACE(testing::Message() << sweep.h + minute / 60 << ":" << minute % 60);
        SetAt(2026, 6, 21, sweep.h + minute / 60, minute % 60, 12);
        RefreshClocks(ProgramWall(), ticked.dc(), nullptr);
        const Difference d = Compare(ticked.surface(), PaintAt(client));
        EXPECT_EQ(d.count, 0) << "first at " << d.x << "," << d.y;
      }
    }
  }
}

TEST_F(RefreshCycle, HandsClearOfTheLabelsLeaveThemUndrawn) {
  // A clock at a quarter past three: both hands lie across the face, far from the name
  // below the centre and the date line above it, so the tick draws neither label and
  // sends neither to the screen.
  clockCount = 2;
  clockTable[1] = ClockRecord("Lagos", 13, 0);
  clockTable[1].style = STYLE_ANALOG;
  clockTable[1].dateStyle = DATE_WMDY;
  SetAt(2026, 6, 21, 9, 15, 12);
  Surface screen;
  ASSERT_TRUE(InitSurface(&screen, kClient.right, kClient.bottom, 0xFFFFFF));
  HDC paint = CreateSurfaceDC(&screen, nullptr);
  PaintClocks(ProgramWall(), paint, kClient, nullptr);
  ReleaseSurfaceDC(paint);
  ASSERT_EQ(clockTable[1].hour, 15);
  SetAt(2026, 6, 21, 9, 15, 42);
  HDC dc = CreateSurfaceDC(&screen, nullptr);
  RefreshClocks(ProgramWall(), dc, nullptr);
  RECT drawn[SURFACE_DC_MAX_DRAWN];
  const int count = GetSurfaceDCDrawn(dc, drawn);
  ReleaseSurfaceDC(dc);
  const CellGeometry cell = ComputeCellGeometry(clockTable[1]);
  const POINT name = {static_cast<int16_t>(cell.centerX),
                      static_cast<int16_t>(cell.centerY + cell.height / 3.8 + 4)};
  const POINT date = {static_cast<int16_t>(cell.centerX),
                      static_cast<int16_t>(cell.centerY - cell.height / 4 - 4)};
  EXPECT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    for (const POINT& p : {name, date}) {
      EXPECT_FALSE(p.x >= drawn[i].left && p.x < drawn[i].right && p.y >= drawn[i].top &&
                   p.y < drawn[i].bottom)
          << p.x << "," << p.y;
    }
  }
}

TEST_F(RefreshCycle, AWholeCellRedrawLeavesItsNeighboursAlone) {
  // Analog and digital clocks beside and above picture faces, whose edge pixels are not
  // black: a whole-cell redraw on a tick must not leave its outline on the cell to its
  // right or below, which a fresh paint covers with the later cell.
  const std::string picture = PlainPicture();
  struct Cell {
    const char* name;
    int hours, minutes;
    uint16_t style;
  };
  const Cell cells[] = {
      {"Lima", 7, 0, STYLE_ANALOG},  // local clock; its style and date line go to GMT
      {"Picture A", 15, 0, STYLE_BITMAP | STYLE_24H},
      {"Tokyo", 21, 0, STYLE_DIGITAL | STYLE_24H},
      {"Picture B", 15, 0, STYLE_BITMAP | STYLE_12H},
      {"Delhi", 17, 30, STYLE_ANALOG},
      {"Picture C", 15, 0, STYLE_BITMAP | STYLE_24H},
  };
  for (int i = 0; i < 6; ++i) {
    clockTable[i] = ClockRecord(cells[i].name, cells[i].hours, cells[i].minutes);
    clockTable[i].style = cells[i].style;
    clockTable[i].dateStyle = DATE_WMDY;
    SetMemberString(clockTable[i].bitmapPath, BITMAP_PATH_SIZE, picture.c_str());
  }
  constexpr RECT kWall = {0, 0, 450, 300};
  // Local times of 21 June at GMT-5:00 (hour 24 and later: 22 June).
  struct Tick {
    int h, m, s;
    const char* what;
  };
  const Tick ticks[] = {
      {10, 16, 12, "minutes only"},
      {12, 59, 50, "minutes only"},
      {13, 0, 20, "GMT reaches 18:00, left of and above pictures"},
      {13, 29, 50, "minutes only"},
      {13, 30, 20, "Delhi passes midnight, left of a picture"},
      {15, 59, 50, "minutes only"},
      {16, 0, 20, "Tokyo reaches 06:00 as the pictures pass midnight"},
      {19, 0, 20, "GMT passes midnight"},
      {19, 30, 20, "Delhi reaches 06:00"},
      {22, 0, 20, "the pictures reach 06:00"},
      {28, 0, 20, "Tokyo reaches 18:00, above a picture"},
      {28, 0, 50, "minutes only"},
  };
  SetAt(2026, 6, 21, 10, 15, 42);
  Canvas ticked(kWall.right, kWall.bottom);
  PaintClocks(ProgramWall(), ticked.dc(), kWall, nullptr);
  ASSERT_EQ(clockTable[1].style & 0xFF, STYLE_BITMAP) << "the picture fixture was refused";
  for (const Tick& t : ticks) {
    SCOPED_TRACE(testing::Message() << t.h << ":" << t.m << ":" << t.s << " " << t.what);
    SetAt(2026, 6, 21 + t.h / 24, t.h % 24, t.m, t.s);
    RefreshClocks(ProgramWall(), ticked.dc(), nullptr);
    const Difference d = Compare(ticked.surface(), PaintAt(kWall));
    EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ")";
  }
  EXPECT_TRUE(AutoMessageBoxes().empty());
}

TEST_F(RefreshCycle, ATickOnTheWindowsDCReportsEveryPixelItChangesAndLittleElse) {
  // Through a DC of the window's kind, as GetDC gives: what the DC reports as drawn is what
  // goes to the screen. Minutes only, and a night start with whole cells redrawn.
  struct Tick {
    int h, m, s;
    const char* what;
  };
  const Tick ticks[] = {
      {10, 16, 12, "minutes"}, {10, 16, 42, "seconds"}, {12, 0, 12, "London's night start"}};
  Surface screen;
  ASSERT_TRUE(InitSurface(&screen, kClient.right, kClient.bottom, 0xFFFFFF));
  HDC paint = CreateSurfaceDC(&screen, nullptr);
  PaintClocks(ProgramWall(), paint, kClient, nullptr);
  ReleaseSurfaceDC(paint);
  for (const Tick& t : ticks) {
    SCOPED_TRACE(t.what);
    const std::vector<uint32_t> before = screen.pixels;
    SetAt(2026, 6, 21, t.h, t.m, t.s);
    HDC dc = CreateSurfaceDC(&screen, nullptr);
    RefreshClocks(ProgramWall(), dc, nullptr);
    RECT drawn[SURFACE_DC_MAX_DRAWN];
    const int count = GetSurfaceDCDrawn(dc, drawn);
    ReleaseSurfaceDC(dc);
    int64_t area = 0;
    for (int i = 0; i < count; ++i) {
      area += int64_t{drawn[i].right - drawn[i].left} * (drawn[i].bottom - drawn[i].top);
    }
    int changed = 0, unreported = 0;
    for (int y = 0; y < screen.height; ++y) {
      for (int x = 0; x < screen.width; ++x) {
        const size_t at = static_cast<size_t>(y) * screen.width + x;
        if (screen.pixels[at] == before[at]) continue;
        ++changed;
        bool inside = false;
        for (int i = 0; i < count; ++i) {
          inside = inside || (x >= drawn[i].left && x < drawn[i].right && y >= drawn[i].top &&
                              y < drawn[i].bottom);
        }
        unreported += !inside;
      }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(unreported, 0);
    // Hands, characters and labels, and one whole cell of six: far from the whole client.
    EXPECT_LT(area, int64_t{kClient.right} * kClient.bottom / 2);
  }
}

TEST_F(RefreshCycle, AMinuteTickRedrawsNoFace) {
  Canvas canvas(900, 600);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  const int slots[] = {GMT_SLOT, 1, 2, 3, 4, 5};
  for (int slot : slots) {
    const POINT p = FacePixel(clockTable[slot]);
    canvas.Put(p.x, p.y, kMarker);
  }
  SetAt(2026, 6, 21, 10, 16, 12);
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  for (int slot : slots) {
    const POINT p = FacePixel(clockTable[slot]);
    EXPECT_EQ(canvas.At(p.x, p.y), kMarker) << clockTable[slot].cityName;
  }
}

TEST_F(RefreshCycle, NightStartAndMidnightWithADateLineRedrawTheWholeCell) {
  struct Case {
    int h1, m1, s1, h2, m2, s2;
    int slot;
    bool redrawn;
    const char* why;
  };
  const Case cases[] = {
      {11, 59, 42, 12, 0, 12, 1, true, "London reaches its night start at 18:00"},
      {11, 59, 42, 12, 0, 12, 3, false, "Tokyo goes from 01:59 to 02:00"},
      {18, 59, 50, 19, 0, 20, GMT_SLOT, true, "Greenwich passes midnight with a date line"},
      {17, 59, 50, 18, 0, 20, 1, true, "London passes midnight with a date line"},
      {13, 29, 50, 13, 30, 20, 2, false, "Delhi passes midnight without a date line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SetAt(2026, 6, 21, c.h1, c.m1, c.s1);
    Canvas canvas(900, 600);
    PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
    const POINT p = FacePixel(clockTable[c.slot]);
    canvas.Put(p.x, p.y, kMarker);
    SetAt(2026, 6, 21, c.h2, c.m2, c.s2);
    RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
    EXPECT_EQ(canvas.At(p.x, p.y) != kMarker, c.redrawn);
  }
}

TEST_F(RefreshCycle, SelectionMarkComesLast) {
  selectionOn = 1;
  selectedClock = GMT_SLOT;
  Canvas canvas(900, 600);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  const COLORREF pointer = clockTable[GMT_SLOT].pointerColor;
  EXPECT_EQ(canvas.At(1, 150), pointer);
  EXPECT_EQ(canvas.At(150, 1), pointer);
  SetAt(2026, 6, 21, 18, 30, 0);  // a night start for several clocks
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  EXPECT_EQ(canvas.At(1, 150), pointer);
  EXPECT_EQ(canvas.At(298, 150), pointer);
}

TEST_F(RefreshCycle, NoClocksOrNoClientAreaDrawNothing) {
  Canvas canvas(100, 100);
  const std::vector<uint32_t> blank = canvas.surface().pixels;
  clockCount = 0;
  PaintClocks(ProgramWall(), canvas.dc(), {0, 0, 100, 100}, nullptr);
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  EXPECT_TRUE(canvas.surface().pixels == blank);
  clockCount = 6;
  PaintClocks(ProgramWall(), canvas.dc(), {0, 0, 0, 0}, nullptr);
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  EXPECT_TRUE(canvas.surface().pixels == blank);
  EXPECT_EQ(GetSaveDCDepth(canvas.dc()), 0);
}

namespace {

// A second reading of the same second inside the repeated hour (a paint right after a tick)
// is no step back: the local clock stays in daylight time until its clock goes back.
TEST_F(RefreshCycle, TheSameSecondReadTwiceInTheRepeatedHourKeepsDaylightTime) {
  ClockRecord& local = clockTable[LOCAL_SLOT];
  local.gmtOffsetHours = 12;
  local.dstStart = DstRule{3, 0, 5, 1, 1, 0};
  local.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  Canvas canvas(900, 600);
  SetAt(2026, 10, 25, 0, 59, 0);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  SetAt(2026, 10, 25, 1, 30, 0);
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  ASSERT_EQ(clockTable[GMT_SLOT].hour, 0);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  EXPECT_EQ(local.dstActive, 1);
  EXPECT_EQ(clockTable[GMT_SLOT].hour, 0);
  EXPECT_EQ(clockTable[GMT_SLOT].minute, 30);
}

// A PC in a zone of the database, its local clock and a city bound to zones: from the first
// paint every clock is right, in the hour before a switch and in both passes of the
// repeated hour, whatever date the loaded records hold.
TEST_F(RefreshCycle, BoundClocksAreRightFromTheFirstPaintAroundSwitches) {
  struct Case {
    const char* zone;
    int y, mo, d, h, mi;  // UTC
    int localHour, localMinute, localDst;
    int tokyoHour;
  } cases[] = {
      {"Australia/Sydney", 2027, 10, 2, 15, 30, 1, 30, 0, 0},  // before the spring switch
      {"Europe/London", 2027, 3, 28, 0, 30, 0, 30, 0, 9},      // before the spring switch
      {"America/Santiago", 2027, 9, 5, 3, 30, 23, 30, 0, 12},  // before the spring switch
      {"Europe/London", 2026, 10, 25, 0, 30, 1, 30, 1, 9},     // repeated hour, first pass
      {"Europe/London", 2026, 10, 25, 1, 30, 1, 30, 0, 10},    // repeated hour, second pass
      {"Australia/Sydney", 2027, 4, 3, 15, 30, 2, 30, 1, 0},   // repeated hour, first pass
      {"Australia/Sydney", 2027, 4, 3, 16, 30, 2, 30, 0, 1},   // repeated hour, second pass
  };
  for (const Case& c : cases) {
    setenv("TZ", c.zone, 1);
    // The records as a file saved in another season left them.
    clockTable[LOCAL_SLOT].timeValue = MakeTimeValue(2025, 1, 10, 12, 0, 0);
    clockTable[LOCAL_SLOT].dstActive = 1;
    ASSERT_TRUE(BindClockZone(LOCAL_SLOT, clockTable[LOCAL_SLOT], c.zone));
    ASSERT_TRUE(BindClockZone(4, clockTable[4], "Asia/Tokyo"));
    SetUtcTimeOverride(calendar::SecondsFromCivil(c.y, c.mo, c.d, c.h, c.mi, 0));
    Canvas canvas(900, 600);
    PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
    const ClockRecord& local = clockTable[LOCAL_SLOT];
    EXPECT_EQ(local.hour, c.localHour) << c.zone << " " << c.mo << "/" << c.d << " " << c.h;
    EXPECT_EQ(local.minute, c.localMinute) << c.zone;
    EXPECT_EQ(local.dstActive, c.localDst) << c.zone << " " << c.mo << "/" << c.d << " " << c.h;
    EXPECT_EQ(clockTable[GMT_SLOT].hour, c.h) << c.zone << " " << c.mo << "/" << c.d;
    EXPECT_EQ(clockTable[GMT_SLOT].minute, c.mi) << c.zone;
    EXPECT_EQ(clockTable[4].hour, c.tokyoHour) << c.zone << " " << c.mo << "/" << c.d;
    // A tick a minute on shows the same offsets.
    SetUtcTimeOverride(calendar::SecondsFromCivil(c.y, c.mo, c.d, c.h, c.mi + 1, 0));
    RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
    EXPECT_EQ(clockTable[GMT_SLOT].hour, c.h) << c.zone;
    EXPECT_EQ(local.dstActive, c.localDst) << c.zone;
  }
  unsetenv("TZ");
  UnbindAllClocks();
}

// The PC's zone is a POSIX rule: the local clock follows the C library, the GMT clock is UTC.
TEST_F(RefreshCycle, APosixRuleForThePcGivesTheRightGreenwichTime) {
  struct Case {
    const char* tz;
    int localHour, localMinute;
  } cases[] = {{"EST5EDT,M3.2.0,M11.1.0", 8, 0},
               {"CET-1CEST,M3.5.0,M10.5.0/3", 14, 0},
               {"IST-5:30", 17, 30}};
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    FollowPcZone(clockTable[LOCAL_SLOT], nullptr);
    SetUtcTimeOverride(calendar::SecondsFromCivil(2026, 6, 21, 12, 0, 0));
    Canvas canvas(900, 600);
    PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
    EXPECT_EQ(clockTable[LOCAL_SLOT].hour, c.localHour) << c.tz;
    EXPECT_EQ(clockTable[LOCAL_SLOT].minute, c.localMinute) << c.tz;
    EXPECT_EQ(clockTable[GMT_SLOT].hour, 12) << c.tz;
    EXPECT_EQ(clockTable[GMT_SLOT].minute, 0) << c.tz;
  }
  unsetenv("TZ");
  UnbindAllClocks();
}

// A tzdata update while the program runs: the next tick shows the bound clock in the new
// rule and gives its record the rule's fit, which readers that know no zones run; the
// binding holds and nothing counts as a change to save.
TEST_F(RefreshCycle, ATzdataUpdateRefitsTheBoundClocksRecordAtTheNextTick) {
  const char* tmp = std::getenv("HORIV_TEST_TMP");
  const std::string dir =
      std::string(tmp ? tmp : "/tmp") + "/refresh-tzdir-" + std::to_string(getpid());
  const std::string source = dir + "/london.zi";
  const std::string zic = "zic -d '" + dir + "' '" + source + "'";
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  std::ofstream(source, std::ios::trunc) << "Rule T 2000 max - Mar lastSun 1:00u 1:00 S\n"
                                            "Rule T 2000 max - Oct lastSun 1:00u 0 -\n"
                                            "Zone Europe/London 0:00 T GMT/BST\n";
  ASSERT_EQ(system(zic.c_str()), 0);
  setenv("TZDIR", dir.c_str(), 1);
  ReloadZoneDatabase();
  setenv("TZ", "UTC0", 1);
  FollowPcZone(clockTable[LOCAL_SLOT], nullptr);
  ClockRecord& london = clockTable[1];
  london.gmtOffsetHours = 12;
  london.gmtOffsetMinutes = 0;
  london.dstStart = DstRule{3, 0, 5, 1, 1, 0};
  london.dstEnd = DstRule{10, 0, 5, 1, 2, 0};
  ASSERT_TRUE(BindClockZone(1, clockTable[1], "Europe/London"));
  SetUtcTimeOverride(calendar::SecondsFromCivil(2027, 7, 1, 12, 0, 0));
  Canvas canvas(900, 600);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  EXPECT_EQ(london.hour, 13);
  EXPECT_EQ(london.dstStart.month, 3);

  std::ofstream(source, std::ios::trunc) << "Zone Europe/London 0:00 - GMT\n";
  ASSERT_EQ(system(zic.c_str()), 0);
  configModified = 0;
  SetUtcTimeOverride(calendar::SecondsFromCivil(2027, 7, 1, 12, 0, 30));
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  EXPECT_EQ(london.hour, 12);
  EXPECT_EQ(london.dstActive, 0);
  EXPECT_EQ(london.gmtOffsetHours, 12);
  EXPECT_EQ(london.dstStart.month, 0);
  EXPECT_EQ(london.dstEnd.month, 0);
  EXPECT_STREQ(ClockZoneName(1, clockTable[1]), "Europe/London");
  EXPECT_EQ(configModified, 0);

  unsetenv("TZ");
  unsetenv("TZDIR");
  ReloadZoneDatabase();
  UnbindAllClocks();
  ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace

namespace {

std::vector<std::string> Zone1970Zones() {
  std::vector<std::string> zones;
  std::ifstream table("/usr/share/zoneinfo/zone1970.tab");
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
      fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    fields.push_back(line.substr(start));
    if (fields.size() >= 3) zones.push_back(fields[2]);
  }
  return zones;
}

// A PC in any zone of zone1970.tab with its local clock bound to that zone: at the first
// paint the GMT clock shows UTC and the local clock the C library's local time, a second
// before and after the zone's switches of 2027 included.
TEST_F(RefreshCycle, EveryZoneOfThePcIsRightAtTheFirstPaint) {
  const std::vector<std::string> zones = Zone1970Zones();
  ASSERT_GE(zones.size(), 300u);
  clockCount = 1;
  Canvas canvas(200, 200);
  const int64_t from = calendar::SecondsFromCivil(2027, 1, 1, 0, 0, 0);
  for (const std::string& zone : zones) {
    setenv("TZ", zone.c_str(), 1);
    ClockZone probe;
    SetMemberString(probe.name, sizeof probe.name, zone.c_str());
    std::vector<int64_t> moments = {from};
    ZoneSpan span;
    for (int k = 0;
         k < 2 && LookUpZone(probe, moments.back(), &span) && span.until < from + 366 * 86400;
         ++k) {
      moments.push_back(span.until - 1);
      moments.push_back(span.until);
    }
    for (int64_t moment : moments) {
      clockTable[LOCAL_SLOT] = ClockRecord("Local", 12, 0);
      ASSERT_TRUE(BindClockZone(LOCAL_SLOT, clockTable[LOCAL_SLOT], zone.c_str())) << zone;
      SetUtcTimeOverride(moment);
      PaintClocks(ProgramWall(), canvas.dc(), {0, 0, 200, 200}, nullptr);
      const time_t t = static_cast<time_t>(moment);
      struct tm local;
      localtime_r(&t, &local);
      EXPECT_EQ(clockTable[GMT_SLOT].timeValue, static_cast<uint32_t>(moment)) << zone;
      EXPECT_EQ(clockTable[LOCAL_SLOT].timeValue, static_cast<uint32_t>(moment + local.tm_gmtoff))
          << zone << " at " << moment;
      EXPECT_EQ(clockTable[LOCAL_SLOT].dstActive, local.tm_isdst > 0 ? 1 : 0) << zone;
    }
  }
  unsetenv("TZ");
  UnbindAllClocks();
}

}  // namespace

namespace {

int boxesShown = 0;
int facesAtTheBox = 0;

// A box that paints the wall again inside its own loop, as a real box's loop may.
int PaintInsideTheBox(HWND, LPCSTR text, LPCSTR caption, UINT flags) {
  ++boxesShown;
  EXPECT_STREQ(text, "Error Open File Bitmap File!");
  EXPECT_STREQ(caption, "HORIVAN");
  EXPECT_EQ(flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  facesAtTheBox = clockTable[1].style;
  if (boxesShown < 5) {
    Canvas canvas(900, 600);
    PaintClocks(ProgramWall(), canvas.dc(), {0, 0, 900, 600}, nullptr);
    ShowPictureFaults(nullptr);
  }
  return IDOK;
}

}  // namespace

// A picture that cannot be read: the paint draws the star field and returns with no box
// open, the clock is a star-field clock from then on (the first cell's in the local clock),
// and each failure is told once, after the paint, paints inside its box included.
TEST_F(RefreshCycle, AFailingPictureFallsBackInThePaintAndIsToldOnceAfterIt) {
  clockTable[LOCAL_SLOT].style = STYLE_BITMAP | STYLE_24H;
  clockTable[1].style = STYLE_BITMAP | STYLE_12H;
  for (const int slot : {LOCAL_SLOT, 1}) {
    SetMemberString(clockTable[slot].bitmapPath, BITMAP_PATH_SIZE, "horiv-no-such-picture.bmp");
  }
  AutoClearMessageBoxes();
  Canvas canvas(kClient.right, kClient.bottom);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  EXPECT_EQ(clockTable[LOCAL_SLOT].style, STYLE_WORLD | STYLE_24H);
  EXPECT_EQ(clockTable[GMT_SLOT].style, STYLE_WORLD | STYLE_24H);
  EXPECT_EQ(clockTable[1].style, STYLE_WORLD | STYLE_12H);
  // The same pixels as a wall whose clocks were star-field clocks from the start.
  EXPECT_EQ(canvas.surface().pixels, PaintAt(kClient));

  boxesShown = 0;
  SetMessageBoxHook(PaintInsideTheBox);
  ShowPictureFaults(nullptr);
  EXPECT_EQ(boxesShown, 2);
  EXPECT_EQ(facesAtTheBox, STYLE_WORLD | STYLE_12H);
  PaintClocks(ProgramWall(), canvas.dc(), kClient, nullptr);
  RefreshClocks(ProgramWall(), canvas.dc(), nullptr);
  ShowPictureFaults(nullptr);
  EXPECT_EQ(boxesShown, 2);
}

namespace {

// Words for the date lines from 16:30 to 17:00 of 21 June 2026 (each clock's own time), in
// the middle of a day: London's alone of the table.
bool WordsInTheHalfHour(const ClockRecord& record, char* text, size_t size) {
  const uint32_t from = MakeTimeValue(2026, 6, 21, 16, 30, 0);
  if (record.timeValue < from || record.timeValue >= from + 1800) return false;
  std::snprintf(text, size, "+1 h Jun 28 01:00");
  return true;
}

}  // namespace

// Date-line words that start or end between two ticks of one day redraw the cell.
TEST_F(RefreshCycle, DateLineWordsComingOrGoingRedrawTheCell) {
  // London (GMT+1:00) is six hours ahead of the local clock.
  SetDateLineSource(WordsInTheHalfHour);
  Canvas ticked(900, 600);
  PaintClocks(ProgramWall(), ticked.dc(), kClient, nullptr);
  for (const int minute : {29, 30, 45, 59, 60}) {
    SCOPED_TRACE(minute);
    SetAt(2026, 6, 21, 10 + minute / 60, minute % 60, 10);
    RefreshClocks(ProgramWall(), ticked.dc(), nullptr);
    EXPECT_EQ(DateLineHasWords(clockTable[1]), minute >= 30 && minute < 60);
    const Difference d = Compare(ticked.surface(), PaintAt(kClient));
    EXPECT_EQ(d.count, 0) << "first at " << d.x << "," << d.y;
  }
  SetDateLineSource(nullptr);
}
