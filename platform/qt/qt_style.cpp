// A menu bar makes its overflow button as it is made, and the style reads that button's
// chevron from a picture file; reading any picture loads every picture reader Qt has (a
// few hundred kilobytes of libraries, and time, at every start-up), for a button that shows
// only when the menus do not fit. The chevron is drawn here instead, when it is shown.
#include "platform/qt/qt_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QProxyStyle>

namespace {

// Two chevrons, pointing right (or down), in the palette's text colour of the mode.
class ChevronEngine : public QIconEngine {
 public:
  explicit ChevronEngine(bool down) : down_(down) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette = QApplication::palette();
    const QColor colour = palette.color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.center() + QPointF(0.5, 0.5));
    if (down_) painter->rotate(90);
    const qreal s = qMin(rect.width(), rect.height()) / 16.0;
    QPainterPath path;
    for (const qreal x : {-4.0, 1.0}) {
      path.moveTo(x * s, -4 * s);
      path.lineTo((x + 3) * s, 0);
      path.lineTo(x * s, 4 * s);
    }
    painter->setPen(QPen(colour, 1.5 * s));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new ChevronEngine(down_); }

 private:
  bool down_;
};

class ProgramStyle : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon(new ChevronEngine(false));
    if (icon == SP_ToolBarVerticalExtensionButton) return QIcon(new ChevronEngine(true));
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

}  // namespace

void QtInstallProgramStyle() {
  if (QApplication::instance() == nullptr) return;
  // The proxy wraps the style the application would have had; the application owns it.
  QApplication::setStyle(new ProgramStyle());
}
