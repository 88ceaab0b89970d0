// LOGFONT to QFont: face names through fontconfig, Windows face names mapped to the
// Liberation faces, heights as Windows measures them, no antialiasing and whole-pixel
// advances, so that a string's extent is the sum of its characters and what TextOut draws.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_font_data.h"
#include "platform/qt/qt_parts.h"
#include "platform/qt/qt_program_text.h"

namespace {

constexpr int kDefaultEm = 16;  // lfHeight 0: 12 points at 96 dpi
// Larger glyphs are no use on a clock face and would cost FreeType a bitmap of their size.
constexpr int kMaxEm = 2048;

double textScale = 1.0;

const char* const kSans = "Liberation Sans";
const char* const kSerif = "Liberation Serif";
const char* const kMono = "Liberation Mono";

struct FaceMapping {
  const char* windowsFace;
  const char* face;
};
// Windows faces that fontconfig does not alias by itself, and the ones it does, so that
// the choice never depends on the machine's fontconfig rules.
const FaceMapping kFaceMappings[] = {
    {"System", kSans},   {"MS Sans Serif", kSans}, {"Helv", kSans},     {"Helvetica", kSans},
    {"Arial", kSans},    {"MS Serif", kSerif},     {"Tms Rmn", kSerif}, {"Times New Roman", kSerif},
    {"Times", kSerif},   {"Courier New", kMono},   {"Courier", kMono},  {"Fixedsys", kMono},
    {"Terminal", kMono},
};

void InstallSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const FaceMapping& m : kFaceMappings) {
    QFont::insertSubstitution(QString::fromLatin1(m.windowsFace), QString::fromLatin1(m.face));
  }
}

QString ResolveFamily(const LOGFONT& lf) {
  char name[LF_FACESIZE + 1] = {};
  std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
  QString face = QtFromProgramText(name).trimmed();
  for (const FaceMapping& m : kFaceMappings) {
    if (face.compare(QLatin1String(m.windowsFace), Qt::CaseInsensitive) == 0) {
      return QString::fromLatin1(m.face);
    }
  }
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) return face;
  const int family = lf.lfPitchAndFamily & 0xF0;
  if (family == FF_ROMAN) return QString::fromLatin1(kSerif);
  if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) {
    return QString::fromLatin1(kMono);
  }
  return QString::fromLatin1(kSans);
}

QFont BaseFont(const QString& family, const LOGFONT& lf) {
  QFont f(family);
  // Without shaping, Latin text gets neither kerning nor ligatures: each character advances
  // by its own whole-pixel width.
  f.setStyleStrategy(
      QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch | QFont::PreferNoShaping));
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setKerning(false);
  int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  return f;
}

int CellHeight(const QFont& f) {
  const QFontMetrics fm(f);
  return fm.ascent() + fm.descent();
}

// The em for a cell height: scaled by the face's cell-to-em ratio, then lowered until the
// hinted cell fits.
int EmForCell(QFont f, int cell) {
  f.setPixelSize(1000);
  const QFontMetricsF probe(f);
  const double ratio = (probe.ascent() + probe.descent()) / 1000.0;
  int em = ratio > 0 ? static_cast<int>(std::lround(cell / ratio)) : cell;
  em = std::clamp(em, 1, kMaxEm);
  for (;;) {
    f.setPixelSize(em);
    if (em == 1 || CellHeight(f) <= cell) break;
    --em;
  }
  return em;
}

void FillMetrics(TextFont* t, const LOGFONT& lf) {
  const QFontMetrics fm(t->font);
  t->drawsByGlyph = lf.lfUnderline == 0 && lf.lfStrikeOut == 0;
  TEXTMETRIC& tm = t->metrics;
  tm = TEXTMETRIC{};
  tm.tmAscent = static_cast<int16_t>(fm.ascent());
  tm.tmDescent = static_cast<int16_t>(fm.descent());
  tm.tmHeight = static_cast<int16_t>(fm.ascent() + fm.descent());
  tm.tmInternalLeading = static_cast<int16_t>(std::max(0, tm.tmHeight - t->em));
  tm.tmExternalLeading = static_cast<int16_t>(std::max(0, fm.leading()));
  tm.tmAveCharWidth = static_cast<int16_t>(fm.averageCharWidth());
  tm.tmMaxCharWidth = static_cast<int16_t>(fm.maxWidth());
  tm.tmWeight = static_cast<int16_t>(lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight);
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  const bool fixed = QFontInfo(t->font).fixedPitch();
  tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                          TMPF_TRUETYPE | (lf.lfPitchAndFamily & 0xF0));
  tm.tmCharSet = lf.lfCharSet;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
}

// A LOGFONT's bytes and the scale it is realised at.
using FontKey = std::array<char, sizeof(LOGFONT) + sizeof(double)>;
struct FontKeyHash {
  size_t operator()(const FontKey& k) const {
    return std::hash<std::string_view>()(std::string_view(k.data(), k.size()));
  }
};

// Resolved fonts by their LOGFONT bytes, the most recently used first. A full cache lets go
// of the least recently used one, so the fonts a window keeps drawing with stay resolved
// however many others a dialog or a font list passes through.
class FontCache {
 public:
  static constexpr size_t kCapacity = 256;

  std::shared_ptr<const TextFont> Find(const FontKey& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->font;
  }
  void Add(const FontKey& key, std::shared_ptr<const TextFont> font) {
    if (order_.size() >= kCapacity) {
      index_.erase(order_.back().key);
      order_.pop_back();
    }
    order_.push_front({key, std::move(font)});
    index_[key] = order_.begin();
  }

 private:
  struct Entry {
    FontKey key;
    std::shared_ptr<const TextFont> font;
  };
  std::list<Entry> order_;
  std::unordered_map<FontKey, std::list<Entry>::iterator, FontKeyHash> index_;
};

}  // namespace

QChar CharFromAnsi(unsigned char c) {
  // Control characters and the five unassigned codes show as blanks: drawn as themselves,
  // they could move the characters after them away from the advances that GetTextExtent sums.
  const char32_t u = Cp1252ToUnicode(c);
  if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return QChar(u' ');
  return QChar(static_cast<char16_t>(u));
}

const QFont& TextFontForRun(const TextFont* font, const QString& run) {
  for (const QChar c : run) {
    switch (c.script()) {
      case QChar::Script_Common:
      case QChar::Script_Inherited:
      case QChar::Script_Latin:
      case QChar::Script_Greek:
      case QChar::Script_Cyrillic:
        break;
      default:
        return font->shapedFont;
    }
  }
  return font->font;
}

QString TextFontFamily(const LOGFONT& lf) { return ResolveFamily(lf); }

void QtSetTextScale(double ratio) { textScale = ratio > 0 ? ratio : 1.0; }

double TextFontScale() { return textScale; }

std::shared_ptr<const TextFont> TextFontResolve(const LOGFONT& logFont) {
  if (!QtEnsureApplication()) return nullptr;
  QtAwaitFontConfiguration();
  InstallSubstitutions();
  LOGFONT lf = logFont;
  const size_t nameLength = strnlen(lf.lfFaceName, LF_FACESIZE - 1);
  std::memset(lf.lfFaceName + nameLength, 0, LF_FACESIZE - nameLength);
  FontKey key;
  std::memcpy(key.data(), &lf, sizeof lf);
  std::memcpy(key.data() + sizeof lf, &textScale, sizeof textScale);
  static auto* cache = new FontCache;
  if (auto found = cache->Find(key)) return found;

  auto t = std::make_shared<TextFont>();
  t->font = BaseFont(ResolveFamily(lf), lf);
  const auto scaled = [](int pixels, long limit) {
    return static_cast<int>(std::clamp<long>(std::lround(pixels * textScale), 1, limit));
  };
  if (lf.lfHeight < 0) {
    t->em = scaled(-lf.lfHeight, kMaxEm);
  } else if (lf.lfHeight > 0) {
    t->em = EmForCell(t->font, scaled(lf.lfHeight, std::numeric_limits<int16_t>::max() * 64L));
  } else {
    t->em = scaled(kDefaultEm, kMaxEm);
  }
  t->font.setPixelSize(t->em);
  if (lf.lfWidth > 0) {
    // The average width asked for, as a stretch of the natural font.
    const int natural = QFontMetrics(t->font).averageCharWidth();
    if (natural > 0) {
      const int stretch = static_cast<int>(std::lround(100.0 * lf.lfWidth / natural));
      t->font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  t->shapedFont = t->font;
  t->shapedFont.setStyleStrategy(
      QFont::StyleStrategy(t->font.styleStrategy() & ~QFont::PreferNoShaping));
  FillMetrics(t.get(), lf);
  cache->Add(key, t);
  return t;
}

void TextFontMeasure(const TextFont* font, unsigned char c) {
  const QChar ch = CharFromAnsi(c);
  const int advance = std::max(0, QFontMetrics(font->font).horizontalAdvance(ch));
  const bool whole = QFontMetricsF(font->font).horizontalAdvance(ch) == advance;
  font->advances[c] = advance;
  font->wholeAdvance[c] = whole;
  font->measured[c] = true;
  if (!whole) font->someFractional = true;
}

void TextFontMetrics(const TextFont* font, TEXTMETRIC* metrics) { *metrics = font->metrics; }

int64_t TextFontWidth(const TextFont* font, const char* text, int count) {
  // UTF-8 text is one run laid out by Qt, as TextFontDraw draws it.
  if (count > 0 && ProgramTextIsUtf8(std::string_view(text, static_cast<size_t>(count)))) {
    const QString run = QtFromProgramText(std::string_view(text, static_cast<size_t>(count)));
    return QFontMetrics(TextFontForRun(font, run)).horizontalAdvance(run);
  }
  int64_t width = 0;
  for (int i = 0; i < count; ++i) {
    width += TextFontAdvance(font, static_cast<unsigned char>(text[i]));
  }
  return width;
}
