/*
 * Lays the text out without painting it and reads from the glyph runs which face really draws it.
 */
#include "platform/qt/qt_title_font.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

QFont QtFontHoldingText(const QFont& font, const QString& text) {
  if (text.isEmpty()) return font;
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QString face;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QString family = run.rawFont().familyName();
    // Runs from two faces, such as Latin letters among Japanese ones, leave font unchanged:
    // neither face alone draws the text.
    if (!face.isEmpty() && family != face) return font;
    face = family;
  }
  if (face.isEmpty() || face == QFontInfo(font).family()) return font;
  QFont holding = font;
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  families.prepend(face);
  holding.setFamilies(families);
  return holding;
}
