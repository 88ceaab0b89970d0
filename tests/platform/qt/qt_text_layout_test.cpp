// Names in scripts that join, combine or run right to left draw through TextOut as Qt's own
// text layout draws them in the same face, with characters the face lacks from Qt's
// fallback faces; GetTextExtent measures what is drawn.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace {

constexpr int kWidth = 260, kHeight = 60, kX = 20, kY = 10;
constexpr int kEm = 28;

// The ink of text drawn by the layer in Times New Roman (Liberation Serif), bold, kEm pixels.
QImage LayerInk(const std::string& text, DWORD* extent, int* ascent) {
  Surface surface;
  EXPECT_TRUE(InitSurface(&surface, kWidth, kHeight, 0xFFFFFF));
  HDC dc = CreateSurfaceDC(&surface, nullptr);
  LOGFONT lf{};
  lf.lfHeight = -kEm;
  lf.lfWeight = FW_BOLD;
  std::strncpy(lf.lfFaceName, "Times New Roman", LF_FACESIZE - 1);
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const int n = static_cast<int>(text.size());
  *extent = GetTextExtent(dc, text.data(), n);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  *ascent = tm.tmAscent;
  TextOut(dc, kX, kY, text.data(), n);
  SelectObject(dc, previous);
  DeleteObject(font);
  ReleaseSurfaceDC(dc);
  QImage ink(kWidth, kHeight, QImage::Format_Mono);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ink.setPixel(x, y, SurfacePixel(surface, x, y) != 0xFFFFFF);
  }
  return ink;
}

QFont QtFont(bool shaped) {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setPixelSize(kEm);
  font.setBold(true);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferFullHinting);
  const int strategy = QFont::NoAntialias | QFont::PreferMatch;
  font.setStyleStrategy(
      QFont::StyleStrategy(shaped ? strategy : strategy | QFont::PreferNoShaping));
  return font;
}

// The same text laid out by QTextLayout in its own direction, its baseline where the layer
// puts it.
QImage LayoutInk(const QString& text, const QFont& font, int ascent, int* width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  *width = static_cast<int>(std::lround(line.naturalTextWidth()));
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // A right-to-left line is aligned to the right of its width; its text starts at the
    // left of what it fills.
    const double left = line.naturalTextRect().left();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      painter.drawGlyphRun(QPointF(kX - left, kY + ascent - line.ascent()), run);
    }
  }
  QImage ink(kWidth, kHeight, QImage::Format_Mono);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ink.setPixel(x, y, (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF);
  }
  return ink;
}

int InkCount(const QImage& a) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixelIndex(x, y);
  return n;
}

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixelIndex(x, y) != b.pixelIndex(x, y);
  return n;
}

TEST(QtTextLayout, FacesForTheTestedScriptsAreInstalled) {
  DWORD extent;
  int ascent;
  LayerInk("x", &extent, &ascent);  // starts the toolkit
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Arabic).isEmpty())
      << "no Arabic face: install fonts-noto-core";
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
      << "no CJK face: install fonts-wqy-microhei";
}

TEST(QtTextLayout, NamesDrawAsTheToolkitLaysThemOut) {
  struct Case {
    const char* what;
    const char* utf8;
    bool joins;  // whether Qt draws it otherwise unshaped (it always shapes Indic and Thai)
  };
  const Case cases[] = {
      {"Arabic, joined and right to left",
       "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9", true},
      {"Hebrew, right to left", "\xD7\x99\xD7\xA8\xD7\x95\xD7\xA9\xD7\x9C\xD7\x99\xD7\x9D", false},
      {"Devanagari, combined",
       "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80", false},
      {"Thai, combined",
       "\xE0\xB8\x81\xE0\xB8\xA3\xE0\xB8\xB8\xE0\xB8\x87\xE0\xB9\x80\xE0\xB8\x97\xE0\xB8\x9E",
       false},
      {"CJK from a fallback face", "\xE6\x9D\xB1\xE4\xBA\xAC", false},
      {"Latin and Arabic", "Cairo \xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9", true},
  };
  for (const Case& c : cases) {
    DWORD extent = 0;
    int ascent = 0;
    const QImage drawn = LayerInk(c.utf8, &extent, &ascent);
    const QString text = QString::fromUtf8(c.utf8);
    int width = 0;
    const QImage expected = LayoutInk(text, QtFont(true), ascent, &width);
    const int ink = InkCount(expected);
    ASSERT_GT(ink, 50) << c.what;
    // A few pixels of tolerance for hinting at other sub-pixel positions.
    EXPECT_LE(Differing(drawn, expected), ink / 50) << c.what;
    EXPECT_NEAR(LOWORD(extent), width, 1) << c.what;
    if (c.joins) {
      int unshapedWidth = 0;
      const QImage unshaped = LayoutInk(text, QtFont(false), ascent, &unshapedWidth);
      EXPECT_GT(Differing(drawn, unshaped), ink / 10) << c.what << ": drawn unshaped";
    }
  }
}

}  // namespace
