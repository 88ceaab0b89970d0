#include "render/analog_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "render/clock_drawing.h"
#include "render/face_cache.h"
#include "tests/render/render_test_support.h"

namespace {

constexpr COLORREF kFace = 0x00FF0000;
constexpr COLORREF kTick = 0x0000FF00;
constexpr COLORREF kPointer = 0x0000FFFF;
constexpr double kPi = 3.14159265358979323846;

// The pixel at distance d from the centre in the direction of a hand at the given angle.
COLORREF AlongHand(const Canvas& canvas, int cx, int cy, double degrees, double d) {
  const double a = degrees * kPi / 180.0;
  return canvas.At(static_cast<int>(std::lround(cx + d * std::sin(a))),
                   static_cast<int>(std::lround(cy - d * std::cos(a))));
}

}  // namespace

TEST(AnalogFace, HandAngles) {
  ClockRecord record = RecordAt(0, 0, 200, 200, STYLE_ANALOG);
  const double toDegrees = 1.0 / 0.0174532927372222;
  struct Case {
    int h, m, s;
    double hour, minute;
  };
  const Case cases[] = {{12, 0, 0, 0, 0},      {0, 0, 0, 0, 0},      {3, 0, 0, 90, 0},
                        {15, 0, 0, 90, 0},     {6, 30, 0, 195, 180}, {9, 45, 0, 292.5, 270},
                        {10, 30, 30, 315, 183}};
  for (const Case& c : cases) {
    SetTime(record, c.h, c.m, c.s);
    EXPECT_NEAR(HourHandAngle(record) * toDegrees, c.hour, 1e-9) << c.h << ":" << c.m;
    EXPECT_NEAR(MinuteHandAngle(record) * toDegrees, c.minute, 1e-9) << c.h << ":" << c.m;
  }
}

TEST(AnalogFace, FaceEdgesTicksAndBevels) {
  // 200 x 200 cell: R = 100, bevel 6, A = 90, large marks 12.86 long and 7.71 wide.
  Canvas canvas(210, 210);
  ClockRecord record = RecordAt(0, 0, 200, 200, STYLE_ANALOG);
  {
    GdiBalance balance(canvas.dc());
    DrawAnalogFace(record, canvas.dc());
  }
  EXPECT_EQ(canvas.At(30, 30), kFace);
  EXPECT_EQ(canvas.At(8, 8), kFace);  // the corners show the face colour: no dial
  EXPECT_EQ(canvas.At(3, 100), kWhite);
  EXPECT_EQ(canvas.At(100, 3), kGrey);
  EXPECT_EQ(canvas.At(100, 196), kGrey);
  EXPECT_EQ(canvas.At(196, 100), kBlack);
  EXPECT_EQ(canvas.At(200, 100), kBlack);  // the outline, one column past the cell
  EXPECT_EQ(canvas.At(100, 200), kBlack);
  EXPECT_EQ(canvas.At(201, 100), kWhite);
  // The large mark at 3 o'clock: x 183..195, y 97..102 (the box (83.57, -3.86) to
  // (96.43, 3.86) about the centre, truncated); the right bevel, drawn after the marks,
  // covers its columns from x = 194 on.
  EXPECT_EQ(canvas.Bounds(kTick, 150, 80, 200, 120).left, 183);
  EXPECT_EQ(canvas.Bounds(kTick, 150, 80, 200, 120).right, 194);
  EXPECT_EQ(canvas.Bounds(kTick, 150, 80, 200, 120).top, 97);
  EXPECT_EQ(canvas.Bounds(kTick, 150, 80, 200, 120).bottom, 103);
  // Marks at 12, 6 and 9 o'clock and a small one at 1 o'clock (30 degrees).
  EXPECT_EQ(canvas.At(100, 10), kTick);
  EXPECT_EQ(canvas.At(100, 190), kTick);
  EXPECT_EQ(canvas.At(10, 100), kTick);
  EXPECT_EQ(canvas.At(100 + 45, 100 - 78), kTick);
  EXPECT_EQ(canvas.Count(kTick, 0, 0, 200, 200) > 0, true);
}

// The face is one fill under the outline: whatever brush the context holds never shows.
TEST(AnalogFace, TheContextsBrushNeverShows) {
  const ClockRecord record = RecordAt(0, 0, 200, 200, STYLE_ANALOG);
  Canvas fresh(210, 210);
  DrawAnalogFace(record, fresh.dc());
  Canvas held(210, 210);
  HBRUSH red = CreateSolidBrush(0x000000FF);
  HGDIOBJ previous = SelectObject(held.dc(), red);
  DrawAnalogFace(record, held.dc());
  SelectObject(held.dc(), previous);
  DeleteObject(red);
  EXPECT_EQ(held.surface().pixels, fresh.surface().pixels);
  EXPECT_EQ(held.Count(0x000000FF, 0, 0, 210, 210), 0);
}

TEST(AnalogFace, HandsPointAtTheirTimes) {
  struct Case {
    int h, m;
    double hourDegrees, minuteDegrees;
  };
  const Case cases[] = {{3, 0, 90, 0}, {6, 30, 195, 180}, {9, 45, 292.5, 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ":" << c.m);
    Canvas canvas(200, 200, kFace);
    ClockRecord record = RecordAt(0, 0, 200, 200, STYLE_ANALOG);
    SetName(record, "");
    SetTime(record, c.h, c.m);
    {
      GdiBalance balance(canvas.dc());
      DrawHands(record, canvas.dc());
    }
    // L = 70: the minute hand reaches 70, the hour hand 56, both 14 wide at the centre.
    EXPECT_EQ(AlongHand(canvas, 100, 100, c.minuteDegrees, 65), kPointer);
    EXPECT_EQ(AlongHand(canvas, 100, 100, c.minuteDegrees, 75), kFace);
    EXPECT_EQ(AlongHand(canvas, 100, 100, c.hourDegrees, 50), kPointer);
    EXPECT_EQ(AlongHand(canvas, 100, 100, c.hourDegrees, 60), kFace);
    // The tails: 14 behind the centre for the minute hand.
    EXPECT_EQ(AlongHand(canvas, 100, 100, c.minuteDegrees + 180, 10), kPointer);
    EXPECT_EQ(AlongHand(canvas, 100, 100, c.minuteDegrees + 180, 18), kFace);
  }
}

TEST(AnalogFace, SmallCellsKeepHandsEightWide) {
  // R = 20: L = 14, whose fifth (2.8) is below 8, so both hands are 8 wide.
  ClockRecord record = RecordAt(0, 0, 40, 40, STYLE_ANALOG);
  SetTime(record, 0, 0);
  DPOINT minute[5];
  DPOINT hour[5];
  MinuteHandPoints(record, false, minute);
  HourHandPoints(record, false, hour);
  EXPECT_DOUBLE_EQ(minute[0].x, -4.0);
  EXPECT_DOUBLE_EQ(minute[2].x, 4.0);
  EXPECT_NEAR(minute[1].y, -14.0, 1e-12);
  EXPECT_NEAR(minute[3].y, 2.8, 1e-12);
  EXPECT_DOUBLE_EQ(hour[2].x, 4.0);
  EXPECT_NEAR(hour[1].y, -11.2, 1e-12);
  // The cover is the hand's bounding box grown by 2 on every side.
  MinuteHandPoints(record, true, minute);
  EXPECT_DOUBLE_EQ(minute[0].x, -6.0);
  EXPECT_NEAR(minute[0].y, 4.8, 1e-12);
  EXPECT_NEAR(minute[1].y, -16.0, 1e-12);
  EXPECT_DOUBLE_EQ(minute[2].x, 6.0);
}

TEST(AnalogFace, EraseThenDrawLeavesNoResidue) {
  // After the cover shapes of the old time and the hands of the new one, the cell equals a
  // fresh drawing at the new time, labels and date line included.
  struct Step {
    int h1, m1, s1, h2, m2, s2;
  };
  const Step steps[] = {
      {10, 15, 42, 10, 16, 12}, {6, 30, 0, 6, 31, 0}, {11, 59, 30, 12, 0, 0}, {3, 0, 0, 9, 45, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.h1 << ":" << s.m1 << " to " << s.h2 << ":" << s.m2);
    for (const int size : {200, 100}) {
      ClockRecord record = RecordAt(10, 10, 10 + size, 10 + size * 3 / 4, STYLE_ANALOG);
      SetName(record, "Tokyo");
      record.dateStyle = DATE_WMDY;
      record.timeValue = MakeTimeValue(2026, 12, 1, s.h1, s.m1, s.s1);
      Canvas ticked(220, 220);
      SetTime(record, s.h1, s.m1, s.s1);
      RedrawClock(record, ticked.dc(), nullptr, nullptr);
      {
        GdiBalance balance(ticked.dc());
        EraseClockHands(record, ticked.dc());
        SetTime(record, s.h2, s.m2, s.s2);
        DrawClockTime(record, ticked.dc(), nullptr);
      }
      Canvas fresh(220, 220);
      RedrawClock(record, fresh.dc(), nullptr, nullptr);
      EXPECT_TRUE(SameSurface(ticked.surface(), fresh.surface())) << "cell " << size;
    }
  }
}

namespace {

// What one drawing of the face left on a surface, and what its DC reported as drawn.
struct FaceDrawing {
  std::vector<uint32_t> pixels;
  std::vector<std::array<int, 4>> drawn;
};

// The face drawn through a DC of the window's kind over a surface of marker pixels, clipped
// to clip (none when empty), with a pen of its own for the outline when ownPen is set, after
// a neighbour's face when there is one (its width is not 0).
FaceDrawing DrawFaceOnSurface(const ClockRecord& record, const ClockRecord& neighbour,
                              const RECT& clip, bool ownPen) {
  Surface surface;
  InitSurface(&surface, 240, 200, PixelFromColorRef(kMarker));
  HDC dc = CreateSurfaceDC(&surface, clip.right > clip.left ? &clip : nullptr);
  if (neighbour.rect.right > neighbour.rect.left) DrawAnalogFace(neighbour, dc);
  HPEN pen = ownPen ? CreatePen(PS_SOLID, 1, kBlack) : nullptr;
  HGDIOBJ previous = pen ? SelectObject(dc, pen) : nullptr;
  {
    GdiBalance balance(dc);
    DrawAnalogFace(record, dc);
  }
  if (pen) {
    SelectObject(dc, previous);
    DeleteObject(pen);
  }
  RECT drawn[SURFACE_DC_MAX_DRAWN];
  const int count = GetSurfaceDCDrawn(dc, drawn);
  ReleaseSurfaceDC(dc);
  FaceDrawing result{surface.pixels, {}};
  for (int i = 0; i < count; ++i) {
    result.drawn.push_back({drawn[i].left, drawn[i].top, drawn[i].right, drawn[i].bottom});
  }
  // The boxes as a set: their order is not part of what the DC reports.
  std::sort(result.drawn.begin(), result.drawn.end());
  return result;
}

}  // namespace

// A face copied from its kept drawing shows and reports what the face's own drawing does
// (a pen of the DC's own makes the face draw itself), at any place and under any clip.
TEST(AnalogFace, AKeptFaceIsTheFaceItself) {
  struct Case {
    int left, top, width, height;
    RECT clip;
    bool night;
    RECT neighbour;
  };
  const Case cases[] = {
      {10, 10, 120, 100, {}, false, {}},
      {11, 7, 121, 97, {}, true, {}},
      {-30, -20, 150, 130, {}, false, {}},                // off the surface's top left
      {150, 120, 100, 90, {}, false, {}},                 // off its bottom right
      {20, 30, 100, 100, {0, 0, 240, 130}, false, {}},    // the clip ends at the outline's row
      {20, 30, 100, 100, {0, 60, 120, 200}, true, {}},    // the clip ends at the outline's column
      {20, 30, 100, 100, {120, 0, 240, 200}, false, {}},  // only the outline's column
      {20, 30, 100, 100, {50, 50, 90, 90}, false, {}},
      {20, 30, 100, 100, {0, 40, 240, 120}, true, {}},     // a band across the cell and its outline
      {5, 5, 60, 50, {}, false, {}},                       // too small to keep
      {110, 40, 100, 100, {}, false, {10, 40, 110, 140}},  // after the face on its left
      {110, 40, 100, 100, {}, true, {110, 10, 210, 40}},   // after the face above it
      {110, 40, 100, 100, {0, 0, 240, 140}, false, {10, 40, 110, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height
                                    << " clip " << c.clip.left << "," << c.clip.top << ","
                                    << c.clip.right << "," << c.clip.bottom);
    ClockRecord record = RecordAt(c.left, c.top, c.left + c.width, c.top + c.height, STYLE_ANALOG);
    record.isNight = c.night ? 1 : 0;
    ClockRecord neighbour = RecordAt(c.neighbour.left, c.neighbour.top, c.neighbour.right,
                                     c.neighbour.bottom, STYLE_ANALOG);
    neighbour.isNight = 1 - record.isNight;
    const FaceDrawing own = DrawFaceOnSurface(record, neighbour, c.clip, true);
    DropKeptFaces();
    const FaceDrawing first = DrawFaceOnSurface(record, neighbour, c.clip, false);
    const FaceDrawing kept = DrawFaceOnSurface(record, neighbour, c.clip, false);
    EXPECT_TRUE(first.pixels == own.pixels);
    EXPECT_TRUE(kept.pixels == own.pixels);
    EXPECT_EQ(first.drawn, own.drawn);
    EXPECT_EQ(kept.drawn, own.drawn);
  }
}

// Faces of other colours and sizes are kept apart.
TEST(AnalogFace, KeptFacesFollowTheirLook) {
  const auto drawLooks = [](HDC dc) {
    ClockRecord record = RecordAt(10, 10, 130, 110, STYLE_ANALOG);
    DrawAnalogFace(record, dc);
    record.rect = {100, 90, 220, 190};  // the same look elsewhere
    DrawAnalogFace(record, dc);
    record.rect = {10, 10, 130, 110};
    record.tickColor = 0x000000FF;
    DrawAnalogFace(record, dc);
    record.isNight = 1;
    DrawAnalogFace(record, dc);
    record.rect = {10, 10, 150, 110};
    DrawAnalogFace(record, dc);
    return record;
  };
  DropKeptFaces();
  const int dcs = GetDCCount();
  Canvas canvas(240, 200);
  const ClockRecord last = drawLooks(canvas.dc());
  EXPECT_EQ(GetDCCount(), dcs + 1 + 4);       // the canvas and four looks kept
  EXPECT_EQ(canvas.At(80, 15), 0x000000FFu);  // the mark at 12 o'clock
  EXPECT_EQ(canvas.At(50, 60), last.nightColor);
  EXPECT_EQ(canvas.At(150, 60), kBlack);  // the wider cell's outline
  Canvas direct(240, 200);
  HPEN pen = CreatePen(PS_SOLID, 1, kBlack);
  HGDIOBJ previous = SelectObject(direct.dc(), pen);
  drawLooks(direct.dc());
  SelectObject(direct.dc(), previous);
  DeleteObject(pen);
  EXPECT_TRUE(SameSurface(canvas.surface(), direct.surface()));
  DropKeptFaces();
  EXPECT_EQ(GetDCCount(), dcs + 2);
}
