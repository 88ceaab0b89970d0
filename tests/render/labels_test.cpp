#include "render/labels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/render/render_test_support.h"

namespace {

constexpr COLORREF kText = 0x00000080;

std::string DateText(uint8_t style, uint32_t timeValue) {
  ClockRecord record = RecordAt(0, 0, 100, 100, STYLE_ANALOG);
  record.dateStyle = style;
  record.timeValue = timeValue;
  char text[DATE_TEXT_SIZE];
  FormatDate(record, text);
  return text;
}

// Every pixel that changed has the text colour; returns the box of them.
RECT InkBounds(const Canvas& canvas) {
  EXPECT_EQ(canvas.Count(kWhite, 0, 0, canvas.width(), canvas.height()) +
                canvas.Count(kText, 0, 0, canvas.width(), canvas.height()),
            canvas.width() * canvas.height())
      << "text pixels other than the text colour";
  return canvas.Bounds(kText, 0, 0, canvas.width(), canvas.height());
}

}  // namespace

TEST(Labels, DateLines) {
  const uint32_t dec1 = MakeTimeValue(2026, 12, 1, 10, 15, 42);
  EXPECT_EQ(DateText(DATE_MDY, dec1), "Dec 01,2026");
  EXPECT_EQ(DateText(DATE_WMDY, dec1), "Tue,Dec 01,2026");
  EXPECT_EQ(DateText(DATE_NONE, dec1), "");
  EXPECT_EQ(DateText(3, dec1), "");
  EXPECT_EQ(DateText(7, dec1), "");
  EXPECT_EQ(DateText(DATE_WMDY, MakeTimeValue(2026, 6, 21, 23, 59, 59)), "Sun,Jun 21,2026");
  EXPECT_EQ(DateText(DATE_MDY, MakeTimeValue(2100, 2, 28, 0, 0, 0)), "Feb 28,2100");
}

// The styles under a locale that is not English: its names, the empty line of the other
// styles kept.
TEST(Labels, DateLinesOfALocale) {
  const LocaleDate german = LocaleDateOf("de_DE.UTF-8");
  ASSERT_FALSE(german.english) << "run with LOCPATH of the test locales";
  ClockRecord record = RecordAt(0, 0, 100, 100, STYLE_ANALOG);
  record.timeValue = MakeTimeValue(2026, 12, 1, 10, 15, 42);
  const auto text = [&](uint8_t style) {
    record.dateStyle = style;
    char date[DATE_TEXT_SIZE];
    FormatDateIn(german, record, date);
    return std::string(date);
  };
  EXPECT_EQ(text(DATE_MDY), "01. Dez 2026");
  EXPECT_EQ(text(DATE_WMDY), "Di, 01. Dez 2026");
  EXPECT_EQ(text(DATE_NONE), "");
  EXPECT_EQ(text(3), "");
}

TEST(Labels, FontFromTheRecordWithDefaultsForZeroMembers) {
  ClockRecord record("Paris");
  const ClockRecord before = record;
  LOGFONT font = MakeClockLogFont(record);
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_STREQ(font.lfFaceName, "Times New Roman");
  EXPECT_EQ(font.lfQuality, 2);
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);

  record.fontHeight = -20;
  record.fontWeight = 400;
  record.fontItalic = 1;
  SetMemberString(record.fontFace, FONT_FACE_SIZE, "Arial");
  font = MakeClockLogFont(record);
  EXPECT_EQ(font.lfHeight, -20);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  // A face name that fills its member without a terminator is cut at the member's end.
  std::memset(record.fontFace, 'A', FONT_FACE_SIZE);
  font = MakeClockLogFont(record);
  EXPECT_EQ(std::strlen(font.lfFaceName), 31u);
}

TEST(Labels, FitScale) {
  EXPECT_EQ(FitScale(160, 100), 1.0);
  EXPECT_EQ(FitScale(160, 150), 1.0);                    // limit exactly 150: 150 / 150
  EXPECT_DOUBLE_EQ(FitScale(161, 150), 150.9375 / 150);  // a little above 1
  EXPECT_DOUBLE_EQ(FitScale(160, 300), 0.5);
  EXPECT_EQ(FitScale(1, 0), 1.0);  // no width, no scale
  EXPECT_EQ(FitScale(0, 0), 1.0);
}

TEST(Labels, NameIsCentredBelowTheCentre) {
  Canvas canvas(300, 200);
  ClockRecord record = RecordAt(0, 0, 300, 200, STYLE_ANALOG);
  SetName(record, "Tokyo");
  {
    GdiBalance balance(canvas.dc());
    DrawLabels(record, canvas.dc());
  }
  const RECT ink = InkBounds(canvas);
  ASSERT_GT(ink.right, ink.left);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 3);
  // The cell of the text starts H / 3.8 = 52 below the centre; the glyphs a little lower.
  EXPECT_GE(ink.top, 152);
  EXPECT_LE(ink.top, 160);
  EXPECT_LE(ink.bottom, 175);
}

TEST(Labels, LongNamesShrinkToFifteenSixteenthsOfTheCell) {
  Canvas wide(400, 200);
  Canvas narrow(400, 200);
  ClockRecord record = RecordAt(0, 0, 400, 200, STYLE_ANALOG);
  SetName(record, "Rio de Janeiro");
  DrawLabels(record, wide.dc());
  const RECT natural = InkBounds(wide);
  const int naturalWidth = natural.right - natural.left;
  ASSERT_GT(naturalWidth, 50);

  record.rect.right = 40;  // limit trunc(37.5) = 37, well under the natural width
  {
    GdiBalance balance(narrow.dc());
    DrawLabels(record, narrow.dc());
  }
  const RECT shrunk = InkBounds(narrow);
  EXPECT_GE(shrunk.left, 0);
  EXPECT_LE(shrunk.right, 40);
  EXPECT_LE(shrunk.right - shrunk.left, 38);
  EXPECT_GE(shrunk.right - shrunk.left, 28);
  EXPECT_LT(shrunk.bottom - shrunk.top, natural.bottom - natural.top);
}

// A name in wide CJK characters, drawn from a fallback face about an em wide each, asks for
// the clock face's own average width: the date line keeps the width it has under a Latin
// name instead of stretching to twice it.
TEST(Labels, AWideNameKeepsTheDateLinesWidth) {
  const auto dateWidth = [](const char* name) {
    Canvas canvas(300, 200);
    ClockRecord record = RecordAt(0, 0, 300, 200, STYLE_ANALOG);
    SetName(record, name);
    record.dateStyle = DATE_WMDY;
    record.timeValue = MakeTimeValue(2026, 6, 21, 10, 15, 42);
    DrawLabels(record, canvas.dc());
    const RECT ink = canvas.Bounds(kText, 0, 0, 300, 100);  // the date, above the centre
    return ink.right - ink.left;
  };
  const int latin = dateWidth("Tokyo");
  ASSERT_GT(latin, 40);
  const int tolerance = latin / 5;
  EXPECT_NEAR(dateWidth("\xE6\x9D\xB1\xE4\xBA\xAC"), latin, tolerance);  // Tokyo's name in Kanji
}

TEST(Labels, DateLineAboveTheCentreOnAnalogAndBelowTheWindowOnDigital) {
  for (const uint16_t style : {uint16_t{STYLE_ANALOG}, uint16_t{STYLE_DIGITAL | STYLE_24H}}) {
    Canvas canvas(300, 200);
    ClockRecord record = RecordAt(0, 0, 300, 200, style);
    SetName(record, "");
    record.dateStyle = DATE_MDY;
    record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
    DrawLabels(record, canvas.dc());
    const RECT ink = InkBounds(canvas);
    ASSERT_GT(ink.right, ink.left);
    if (style == STYLE_ANALOG) {
      EXPECT_LE(ink.bottom, 100 - 50);  // the text's bottom H / 4 above the centre
      EXPECT_GE(ink.bottom, 100 - 50 - 6);
    } else {
      EXPECT_LE(ink.bottom, 100 + 50);
      EXPECT_GE(ink.bottom, 100 + 50 - 6);
    }
  }
}

TEST(Labels, EmptyNameAndTinyCellsDrawNothingAndLeaveNothing) {
  Canvas canvas(50, 50);
  ClockRecord record = RecordAt(0, 0, 50, 50, STYLE_ANALOG);
  SetName(record, "");
  {
    GdiBalance balance(canvas.dc());
    DrawLabels(record, canvas.dc());
    record.rect = {10, 10, 11, 40};  // W = 1: the width limit is 0, no labels
    SetName(record, "X");
    DrawLabels(record, canvas.dc());
    record.rect = {10, 10, 10, 40};  // no width at all
    DrawLabels(record, canvas.dc());
  }
  EXPECT_EQ(canvas.Count(kText, 0, 0, 50, 50), 0);
}

TEST(Labels, AShrunkFontNeverFallsBackToTheDefaultSize) {
  // A 4-pixel cell with a long name: the scale takes -12 below one pixel, which would be
  // lfHeight 0, the default size. It stays at one pixel, inside the cell's neighbourhood.
  Canvas canvas(100, 60);
  ClockRecord record = RecordAt(48, 0, 52, 60, STYLE_ANALOG);
  SetName(record, "Rio de Janeiro");
  DrawLabels(record, canvas.dc());
  const RECT ink = canvas.Bounds(kText, 0, 0, 100, 60);
  EXPECT_GE(ink.left, 44);
  EXPECT_LE(ink.right, 56);
}

TEST(Labels, RepeatedDrawingLooksTheSame) {
  Canvas once(200, 150);
  Canvas twice(200, 150);
  ClockRecord record = RecordAt(0, 0, 200, 150, STYLE_DIGITAL | STYLE_24H);
  SetName(record, "New York");
  record.dateStyle = DATE_WMDY;
  record.timeValue = MakeTimeValue(2026, 12, 1, 10, 0, 0);
  DrawLabels(record, once.dc());
  DrawLabels(record, twice.dc());
  DrawLabels(record, twice.dc());
  EXPECT_TRUE(SameSurface(once.surface(), twice.surface()));
}

// A UTF-8 name is as wide as its characters: the average width behind the label's font is
// taken over characters, not bytes.
TEST(Labels, Utf8NamesDrawAsTheirCharacters) {
  const auto ink = [](const char* name, int* count) {
    Canvas canvas(300, 200);
    ClockRecord record = RecordAt(0, 0, 300, 200, STYLE_ANALOG);
    SetName(record, name);
    DrawLabels(record, canvas.dc());
    *count = canvas.Count(kText, 0, 0, canvas.width(), canvas.height());
    return InkBounds(canvas);
  };
  struct Case {
    const char* cp1252;
    const char* utf8;
  };
  const Case cases[] = {{"S\xE3o Paulo", "S\xC3\xA3o Paulo"},
                        {"Z\xFCrich", "Z\xC3\xBCrich"},
                        {"Bras\xEDlia \x80", "Bras\xC3\xADlia \xE2\x82\xAC"}};
  for (const Case& c : cases) {
    int n1 = 0, n2 = 0;
    const RECT a = ink(c.cp1252, &n1);
    const RECT b = ink(c.utf8, &n2);
    EXPECT_EQ(n2, n1) << c.cp1252;
    EXPECT_TRUE(a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom)
        << c.cp1252;
  }
  // O with a macron: the plain O's width, a mark above it.
  int n = 0;
  const RECT macron = ink("\xC5\x8Csaka", &n);
  const RECT plain = ink("Osaka", &n);
  EXPECT_EQ(macron.left, plain.left);
  EXPECT_EQ(macron.right, plain.right);
  EXPECT_LT(macron.top, plain.top);
}

namespace {

const char kWords[] = "+1 h Sun,Mar 28 01:00";

bool GivesWords(const ClockRecord&, char* text, size_t size) {
  std::snprintf(text, size, "%s", kWords);
  return true;
}

bool GivesNone(const ClockRecord&, char*, size_t) { return false; }

std::vector<uint32_t> LabelPixels(const ClockRecord& record) {
  Canvas canvas(300, 200);
  DrawLabels(record, canvas.dc());
  return canvas.surface().pixels;
}

}  // namespace

// The date line takes a source's words in place of the date; without a source, with one
// that gives none, or on a clock without a date line, every pixel is the date's.
TEST(Labels, ADateLineSourceGivesItsWordsAndOtherwiseChangesNoPixel) {
  ClockRecord record = RecordAt(0, 0, 300, 200, STYLE_ANALOG);
  SetName(record, "London");
  record.textColor = kText;
  record.timeValue = MakeTimeValue(2027, 3, 22, 9, 0, 0);
  for (const uint8_t style : {DATE_MDY, DATE_WMDY, DATE_NONE}) {
    SCOPED_TRACE(style);
    record.dateStyle = style;
    SetDateLineSource(nullptr);
    const std::vector<uint32_t> date = LabelPixels(record);
    EXPECT_FALSE(DateLineHasWords(record));
    SetDateLineSource(GivesNone);
    EXPECT_EQ(LabelPixels(record), date);
    EXPECT_FALSE(DateLineHasWords(record));
    SetDateLineSource(GivesWords);
    char line[DATE_TEXT_SIZE];
    FormatDateLine(record, line);
    if (style == DATE_NONE) {
      EXPECT_EQ(LabelPixels(record), date);
      EXPECT_FALSE(DateLineHasWords(record));
      continue;
    }
    EXPECT_STREQ(line, kWords);
    EXPECT_TRUE(DateLineHasWords(record));
    const std::vector<uint32_t> words = LabelPixels(record);
    EXPECT_NE(words, date);
    Canvas canvas(300, 200);
    DrawLabelsWithDate(record, canvas.dc(), kWords);
    EXPECT_EQ(canvas.surface().pixels, words);
    // Only the date line's half of the cell changed: the name below the centre is as it was.
    for (size_t i = 300 * 100; i < words.size(); ++i) ASSERT_EQ(words[i], date[i]) << i;
  }
  SetDateLineSource(nullptr);
}
