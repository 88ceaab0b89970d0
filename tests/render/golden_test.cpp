// Whole cells compared with reviewed pictures in golden/. Names are left empty so the
// pictures hold no glyphs, whose pixels depend on the installed fonts.
// HORIV_WRITE_GOLDEN=1 writes the pictures anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win_automation.h"
#include "render/clock_drawing.h"
#include "tests/render/render_test_support.h"

namespace {

std::string GoldenPath(const char* name) { return std::string(HORIV_GOLDEN_DIR) + "/" + name; }

void ExpectGolden(const Canvas& canvas, const char* name) {
  const std::string path = GoldenPath(name);
  if (std::getenv("HORIV_WRITE_GOLDEN") != nullptr) {
    ASSERT_EQ(WriteSurfacePng(&canvas.surface(), path.c_str()), PNG_OK);
    return;
  }
  Surface golden;
  ASSERT_EQ(ReadSurfacePng(path.c_str(), &golden), PNG_OK) << path;
  EXPECT_TRUE(SameSurface(canvas.surface(), golden)) << "differs from " << path;
}

}  // namespace

// The solid digital face at 12:59 PM in 12-hour form: the bevels lit from the left, the sunk
// digit window, the five character cells with their segments, the colon and the PM dot.
TEST(Golden, SolidDigitalCell) {
  Canvas canvas(201, 151);
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_DIGITAL | STYLE_12H);
  SetName(record, "");
  SetTime(record, 12, 59);
  RedrawClock(record, canvas.dc(), nullptr, nullptr);
  ExpectGolden(canvas, "solid_digital_12h_1259.png");
}

// The analog face at 10:15:42: ticks stepped around the dial from 3 o'clock, the bevels and
// outline, the diamond hands with their one-pixel outline, the minute hand over the hour hand.
TEST(Golden, AnalogCell) {
  Canvas canvas(201, 201);
  ClockRecord record = RecordAt(0, 0, 200, 200, STYLE_ANALOG);
  SetName(record, "");
  SetTime(record, 10, 15, 42);
  RedrawClock(record, canvas.dc(), nullptr, nullptr);
  ExpectGolden(canvas, "analog_1015.png");
}
