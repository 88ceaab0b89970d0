// Top-level windows and dialogs as Qt widgets. A window's widget holds the menu bar (when
// the window has a menu) above a client view that shows the window's surface (on X11 put to a
// native window of its own, elsewhere drawn into the toolkit's buffer); a dialog's
// client view holds its controls. Events are only reported to the layer, which queues them.
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_font_data.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_program_text.h"
#include "platform/qt/qt_surface_view.h"
#include "platform/qt/qt_views.h"
#include "platform/qt/qt_window_manager.h"
#include "platform/qt/qt_x11_surface.h"

namespace {

// A menu bar keeps one row, whatever the window's width: its height is its titles' for the
// font and style in force, and only a window too narrow for every title puts those that do not
// fit behind the overflow button. A bar that wrapped would push the clocks down as the user
// narrows the window, and the grid would jump at each wrap. Nor is it ever lower than the
// classic bar's 20 pixels: a small font keeps the window laid out as it always was.
int NaturalBarHeight(QMenuBar* bar) {
  constexpr int kClassicBarHeight = 20;
  return std::max(kClassicBarHeight, bar->sizeHint().height());
}

// The height of a bar of one title, never shown: what every bar takes before its own titles
// are in. Measured anew each time, so it follows the font and style in force.
int ProbeBarHeight() {
  QMenuBar probe;
  probe.setNativeMenuBar(false);
  probe.addAction(QStringLiteral("File"));
  return NaturalBarHeight(&probe);
}

bool ChangesBarHeight(QEvent::Type type) {
  switch (type) {
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::ScreenChangeInternal:
      return true;
    default:
      return false;
  }
}

// The device pixels a rectangle of the widget covers, whole pixels outwards.
QRect DeviceRect(const QRectF& r, double ratio) {
  const int x0 = static_cast<int>(std::floor(r.left() * ratio));
  const int y0 = static_cast<int>(std::floor(r.top() * ratio));
  const int x1 = static_cast<int>(std::ceil(r.right() * ratio));
  const int y1 = static_cast<int>(std::ceil(r.bottom() * ratio));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The part of the widget that shows a rectangle of device pixels, whole units outwards.
QRect WidgetRect(const QRect& device, double ratio) {
  const int x0 = static_cast<int>(std::floor(device.left() / ratio));
  const int y0 = static_cast<int>(std::floor(device.top() / ratio));
  const int x1 = static_cast<int>(std::ceil((device.right() + 1) / ratio));
  const int y1 = static_cast<int>(std::ceil((device.bottom() + 1) / ratio));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

class ClientView : public QWidget {
 public:
  ClientView(HWND hwnd, bool showsSurface, bool doubleClicks, QWidget* parent)
      : QWidget(parent), hwnd_(hwnd), showsSurface_(showsSurface), doubleClicks_(doubleClicks) {
    if (showsSurface_) {
      // The surface keeps its top-left pixels through a resize: Qt repaints only what a
      // resize uncovers, and the window's own paint sends the rest.
      setAttribute(Qt::WA_StaticContents);
      setAttribute(Qt::WA_OpaquePaintEvent);
      setFocusPolicy(Qt::StrongFocus);
      // On X11 the surface goes to a window of its own, and the toolkit keeps no copy of it.
      onScreen_ = QtCanPutSurfaces();
      if (onScreen_) {
        // The menu bar beside it stays in the toolkit's buffer: a native window of its own
        // would cost its making and its flushes at every start-up.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
      }
    }
    QtMakeAccessible(this, hwnd, showsSurface_);
  }

  QPaintEngine* paintEngine() const override {
    return onScreen_ ? nullptr : QWidget::paintEngine();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!showsSurface_) return;
    const user::WindowPixels surface = QtHost().PixelsOf(hwnd_);
    if (!surface.pixels) return;
    // A grab paints into the toolkit's image as any other widget does.
    if (onScreen_ && !redirected(nullptr) && !sharedPainter()) {
      const QRect whole(0, 0, surface.width, surface.height);
      for (const QRect& part : e->region()) {
        const QRect source = DeviceRect(QRectF(part), surface.ratio) & whole;
        if (!source.isEmpty()) QtPutSurface(winId(), surface, source);
      }
      QtFlushDisplay();
      return;
    }
    // A view over the surface, not a copy; only the event's part is drawn from it. The
    // surface is device pixels: told its ratio, Qt shows it unscaled on a scaled screen.
    QImage image(reinterpret_cast<const uchar*>(surface.pixels), surface.width, surface.height,
                 surface.width * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(surface.ratio);
    QPainter painter(this);
    for (const QRect& part : e->region()) {
      const QRect source = DeviceRect(QRectF(part), surface.ratio) & image.rect();
      if (source.isEmpty()) continue;
      const QRectF target(source.x() / surface.ratio, source.y() / surface.ratio,
                          source.width() / surface.ratio, source.height() / surface.ratio);
      QtDrawSurfacePart(&painter, image, source, target);
    }
  }

  void mousePressEvent(QMouseEvent* e) override { PostMouse(e, false); }
  // Qt sends this in place of the second press, so a window that takes no double clicks must get a
  // plain button-down from it.
  void mouseDoubleClickEvent(QMouseEvent* e) override { PostMouse(e, true); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    UINT message = e->button() == Qt::LeftButton    ? WM_LBUTTONUP
                   : e->button() == Qt::RightButton ? WM_RBUTTONUP
                                                    : WM_MBUTTONUP;
    Post(message, e);
  }

 private:
  static WPARAM KeyState(QMouseEvent* e) {
    WPARAM state = 0;
    if (e->buttons() & Qt::LeftButton) state |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) state |= MK_RBUTTON;
    if (e->buttons() & Qt::MiddleButton) state |= MK_MBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) state |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) state |= MK_CONTROL;
    return state;
  }
  void Post(UINT message, QMouseEvent* e) {
    if (!showsSurface_) return;
    // Client coordinates are the surface's device pixels.
    const double ratio = QtHost().PixelsOf(hwnd_).ratio;
    const int x = static_cast<int>(std::floor(e->position().x() * ratio));
    const int y = static_cast<int>(std::floor(e->position().y() * ratio));
    QtHost().MouseInput(hwnd_, message, KeyState(e), x, y);
  }
  void PostMouse(QMouseEvent* e, bool doubleClick) {
    const bool dbl = doubleClick && doubleClicks_;
    UINT message = e->button() == Qt::LeftButton    ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                   : e->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                    : WM_MBUTTONDOWN;
    Post(message, e);
  }

  HWND hwnd_;
  bool showsSurface_;
  bool doubleClicks_;
  bool onScreen_ = false;
};

class WindowView : public QWidget {
 public:
  WindowView(HWND hwnd, const user::NativeWindow& native, QWidget* owner)
      : QWidget(owner), hwnd_(hwnd), dialog_(native.dialog) {
    client_ = new ClientView(hwnd, !dialog_, native.doubleClicks, this);
    if (dialog_) {
      Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (native.closeButton) flags |= Qt::WindowCloseButtonHint;
      setWindowFlags(flags);
    } else {
      setWindowFlags(Qt::Window);
    }
  }
  QMenuBar* menuBar() { return menuBar_; }
  QWidget* client() { return client_; }
  void setMenuBar(QMenuBar* bar) {
    delete menuBar_;
    menuBar_ = bar;
    barHeight_ = 0;
    if (bar) {
      bar->setParent(this);
      bar->setNativeMenuBar(false);
      bar->installEventFilter(this);
      bar->show();
      // Its titles come after it: until they are in, it is as tall as a bar of one title.
      barHeight_ = QtBackend::MenuBarHeightBeforeTitles();
      checkBarHeightSoon();
    }
    layoutChildren();
  }
  int menuHeight() const { return menuBar_ ? barHeight_ : 0; }
  void layoutChildren() {
    const int top = menuHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), top);
    client_->setGeometry(0, top, width(), std::max(0, height() - top));
  }
  bool applying = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == menuBar_ && ChangesBarHeight(e->type())) checkBarHeightSoon();
    return QWidget::eventFilter(watched, e);
  }
  void changeEvent(QEvent* e) override {
    if (ChangesBarHeight(e->type())) checkBarHeightSoon();
    QWidget::changeEvent(e);
  }
  void resizeEvent(QResizeEvent*) override {
    layoutChildren();
    if (!applying && !dialog_) QtHost().NativeResized(hwnd_);
  }
  void moveEvent(QMoveEvent*) override {
    if (!applying) QtHost().NativeMoved(hwnd_);
  }
  void showEvent(QShowEvent*) override {
    if (dialog_ || watchingScreen_ || !windowHandle()) return;
    watchingScreen_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, &WindowView::followScreen);
    // The surface was made for the primary screen: the window may open on another.
    followScreen(windowHandle()->screen());
  }
  void closeEvent(QCloseEvent* e) override {
    // The program decides whether the window closes.
    e->ignore();
    QtHost().CloseRequested(hwnd_);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (dialog_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
      QtHost().DialogKeyPressed(hwnd_, VK_RETURN);
    } else if (dialog_ && e->key() == Qt::Key_Escape) {
      QtHost().DialogKeyPressed(hwnd_, VK_ESCAPE);
    } else if (!dialog_ && QtWindowKeyPressed(hwnd_, *e)) {
      e->accept();
    } else {
      QWidget::keyPressEvent(e);
    }
  }

 private:
  // On a screen of another ratio the surface is made anew at that ratio, and its text. The
  // window came there by a move, which the layer takes first, before the new size puts the
  // window where the layer has it.
  void followScreen(QScreen* screen) {
    // Another screen may have another logical resolution for the bar's font.
    checkBarHeightSoon();
    if (!screen || screen->devicePixelRatio() == QtHost().PixelsOf(hwnd_).ratio) return;
    QtSetTextScale(screen->devicePixelRatio());
    QtHost().NativeMoved(hwnd_);
    QtHost().NativeResized(hwnd_);
  }

  // The bar measures its titles once the loop runs again, after every change of a row (its
  // font, style, screen or titles), and a bar of another height lays the window out anew
  // and tells the layer, whose client area it changes.
  void checkBarHeightSoon() {
    if (barCheckPending_ || !menuBar_) return;
    barCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
      barCheckPending_ = false;
      if (!menuBar_ || menuBar_->actions().isEmpty()) return;
      const int height = NaturalBarHeight(menuBar_);
      if (height == barHeight_) return;
      barHeight_ = height;
      layoutChildren();
      QtHost().NativeResized(hwnd_);
    });
  }

  HWND hwnd_;
  bool dialog_;
  bool watchingScreen_ = false;
  bool barCheckPending_ = false;
  int barHeight_ = 0;
  QMenuBar* menuBar_ = nullptr;
  ClientView* client_ = nullptr;
};

// A dialog's widget belongs to its owner's (the window manager keeps it over the owner),
// so it may go with the owner's: the map holds guarded pointers.
std::map<HWND, QPointer<WindowView>>& Views() {
  static std::map<HWND, QPointer<WindowView>> views;
  return views;
}

// Null for an unknown handle and for a widget already destroyed with its owner; callers treat both
// as having no view.
WindowView* ViewOf(HWND hwnd) {
  auto it = Views().find(hwnd);
  return it == Views().end() ? nullptr : it->second.data();
}

QIcon IconOf(const RES_ICON* res) {
  if (!res || !res->pixels || res->width <= 0 || res->height <= 0) return QIcon();
  const QImage image(reinterpret_cast<const uchar*>(res->pixels), res->width, res->height,
                     res->width * 4, QImage::Format_ARGB32);
  // The QImage only wraps the resource's pixels; copy() gives the icon its own, so it does not
  // depend on the resource's memory.
  return QIcon(QPixmap::fromImage(image.copy()));
}

}  // namespace

QWidget* QtWindowWidget(HWND hwnd) { return ViewOf(hwnd); }

QWidget* QtClientWidget(HWND hwnd) {
  WindowView* v = ViewOf(hwnd);
  return v ? v->client() : nullptr;
}

QMenuBar* QtWindowMenuBar(HWND hwnd) {
  WindowView* v = ViewOf(hwnd);
  return v ? v->menuBar() : nullptr;
}

void QtSetWindowMenuBar(HWND hwnd, QMenuBar* bar) {
  if (WindowView* v = ViewOf(hwnd)) v->setMenuBar(bar);
}

int QtBackend::MenuBarHeightBeforeTitles() { return QtEnsureApplication() ? ProbeBarHeight() : 0; }

int QtBackend::MenuBarHeight() {
  // The bar a window shows, where there is one: the height of a row is the same on all.
  for (const auto& [hwnd, view] : Views()) {
    if (view && view->menuBar()) return view->menuHeight();
  }
  return MenuBarHeightBeforeTitles();
}

int QtBackend::WindowMenuBarHeight(HWND hwnd) {
  WindowView* v = ViewOf(hwnd);
  return v && v->menuBar() ? v->menuHeight() : MenuBarHeightBeforeTitles();
}

bool QtBackend::MenuBarLayout(HWND hwnd, user::NativeBarLayout* layout) {
  WindowView* v = ViewOf(hwnd);
  QMenuBar* bar = v ? v->menuBar() : nullptr;
  if (!bar) return false;
  const auto toRect = [](const QRect& r) {
    return RECT{static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()),
                static_cast<int16_t>(r.left() + r.width()),
                static_cast<int16_t>(r.top() + r.height())};
  };
  *layout = user::NativeBarLayout{};
  layout->bar = toRect(bar->geometry());
  layout->clientTop = v->client()->geometry().top();
  for (QAction* a : bar->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    layout->titles.push_back(QtToProgramText(a->text().remove(QLatin1Char('&'))));
    layout->titleRects.push_back(toRect(bar->actionGeometry(a).translated(bar->pos())));
  }
  // The toolkit's own overflow button, the bar's only tool button.
  const QToolButton* overflow = bar->findChild<QToolButton*>();
  layout->overflow = overflow && overflow->isVisible();
  return true;
}

bool QtBackend::FrameMargins(HWND hwnd, RECT* margins) {
  WindowView* v = ViewOf(hwnd);
  // A maximized or full-screen window is the window manager's to fit.
  if (!v || !v->isVisible() || QtIsOffscreen() ||
      (v->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    return false;
  // A window manager frames the window before it maps it; without one, nothing will.
  if (!QtWindowManagerRuns()) return false;
  QElapsedTimer clock;
  clock.start();
  constexpr int kMapTimeoutMs = 2000;
  while (!(v->windowHandle() && v->windowHandle()->isExposed()) &&
         clock.elapsed() < kMapTimeoutMs) {
    WaitForEvents(10);
    if (!(v = ViewOf(hwnd))) return false;
  }
  // move() puts the frame's corner where it is asked, pos() reads it back: the frame is
  // the rectangle asked for grown by the window manager's decorations, right and down.
  const QRect frame = v->frameGeometry();
  const QRect asked(v->pos(), v->size());
  if (frame == asked) return false;
  // At a fractional ratio the frame's device pixels may reach a part of a unit past its
  // rounded rectangle: the margins take that unit in.
  const double ratio = v->devicePixelRatioF();
  const int part = ratio == std::floor(ratio) ? 0 : 1;
  *margins = RECT{static_cast<int16_t>(asked.left() - frame.left() + part),
                  static_cast<int16_t>(asked.top() - frame.top() + part),
                  static_cast<int16_t>(frame.right() - asked.right() + part),
                  static_cast<int16_t>(frame.bottom() - asked.bottom() + part)};
  return true;
}

void QtBackend::ScreenSize(int* width, int* height) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  *width = r.width();
  *height = r.height();
}

std::vector<user::NativeScreen> QtBackend::Screens() {
  std::vector<user::NativeScreen> screens;
  QScreen* primary = QGuiApplication::primaryScreen();
  const auto toRect = [](const QRect& r) {
    return RECT{static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()),
                static_cast<int16_t>(r.left() + r.width()),
                static_cast<int16_t>(r.top() + r.height())};
  };
  for (QScreen* screen : QGuiApplication::screens()) {
    const user::NativeScreen s{toRect(screen->geometry()), toRect(screen->availableGeometry())};
    if (screen == primary) {
      screens.insert(screens.begin(), s);
    } else {
      screens.push_back(s);
    }
  }
  return screens;
}

void QtBackend::CreateWindowView(HWND hwnd, const user::NativeWindow& native) {
  if (ViewOf(hwnd)) return;
  // The window's surface is device pixels: its text is made at the same ratio, so that it
  // keeps its size on the screen.
  if (!native.dialog) QtSetTextScale(DevicePixelRatio());
  auto* view = new WindowView(hwnd, native, native.dialog ? ViewOf(native.owner) : nullptr);
  view->setWindowTitle(QtFromProgramText(native.title));
  if (native.icon) view->setWindowIcon(IconOf(native.icon));
  Views()[hwnd] = view;
}

void QtBackend::DestroyWindowView(HWND hwnd) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return;
  QtForgetControlViews(hwnd);
  // Erased before hide() and delete, so that anything looking the handle up during the teardown
  // finds no view. Dialogs parented to this widget are deleted with it, and their entries turn
  // null.
  Views().erase(hwnd);
  v->hide();
  delete v;
}

void QtBackend::ApplyWindowGeometry(HWND hwnd, const user::NativeGeometry& g) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return;
  const int menu = v->menuHeight();
  v->applying = true;
  if (g.fixedSize) {
    v->setFixedSize(g.clientWidth, g.clientHeight);
  } else {
    // The geometry given is that of the client area. With a menu, a client of 640 by 480 at (100,
    // 120) makes a widget of 640 by 500 at (100, 100).
    v->setMinimumSize(g.minClientWidth, g.minClientHeight + menu);
    v->resize(g.clientWidth, g.clientHeight + menu);
  }
  v->move(g.clientX, g.clientY - menu);
  // Qt holds back the resize event of a hidden widget until it is shown, so the children are
  // placed here at once.
  v->layoutChildren();
  v->applying = false;
}

// The reverse of ApplyWindowGeometry: a widget 500 high at y 100 with a menu reports a client 480
// high at y 120. The outputs are left alone when it returns false.
bool QtBackend::CurrentClientGeometry(HWND hwnd, int* x, int* y, int* width, int* height) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return false;
  // pos() is where move() put the widget, whatever frame a window manager adds around it.
  *x = v->pos().x();
  *y = v->pos().y() + v->menuHeight();
  *width = v->width();
  *height = std::max(0, v->height() - v->menuHeight());
  return true;
}

void QtBackend::ShowWindowView(HWND hwnd, bool show, int command) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return;
  if (!show) {
    v->hide();
    return;
  }
  // Showing delivers held-back resize and move events, which must not count as the user's.
  v->applying = true;
  if (command == SW_SHOWMAXIMIZED) {
    v->showMaximized();
  } else if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE ||
             command == SW_SHOWMINNOACTIVE) {
    v->showMinimized();
  } else {
    v->show();
  }
  v->applying = false;
}

void QtBackend::SetWindowTitle(HWND hwnd, const std::string& title) {
  if (WindowView* v = ViewOf(hwnd)) v->setWindowTitle(QtFromProgramText(title));
}

void QtBackend::RefreshWindowView(HWND hwnd, const RECT* areas, int count) {
  WindowView* v = ViewOf(hwnd);
  if (!v || count <= 0) return;
  const double ratio = QtHost().PixelsOf(hwnd).ratio;
  // One update of the region: the toolkit then paints and flushes only its rectangles, at the
  // cost of one update. The region is joined pairwise, as each join costs what both hold.
  std::vector<QRegion> parts;
  parts.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const RECT& a = areas[i];
    const QRect r(a.left, a.top, a.right - a.left, a.bottom - a.top);
    if (!r.isEmpty()) parts.emplace_back(WidgetRect(r, ratio));
  }
  for (size_t step = 1; step < parts.size(); step *= 2) {
    for (size_t i = 0; i + step < parts.size(); i += 2 * step) parts[i] += parts[i + step];
  }
  if (!parts.empty()) v->client()->update(parts[0]);
}

void QtBackend::SetModal(HWND hwnd, bool modal) {
  // Qt ignores a change made while the window is visible until it is hidden and shown again, so
  // this belongs before ShowWindowView.
  if (WindowView* v = ViewOf(hwnd))
    v->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

void QtBackend::ActivateWindow(HWND hwnd) {
  if (WindowView* v = ViewOf(hwnd); v && v->isVisible()) {
    v->raise();
    v->activateWindow();
  }
}

// Copies what the screen shows at the client area, including other windows lying over it, so it
// needs a visible window and a real screen. RenderWindow draws the widget itself and needs
// neither.
bool QtBackend::GrabWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) {
  WindowView* v = ViewOf(hwnd);
  if (!v || !v->isVisible() || QtIsOffscreen()) return false;
  QWidget* client = v->client();
  QScreen* screen = client->screen();
  if (!screen) return false;
  const QPoint origin = client->mapToGlobal(QPoint(0, 0));
  const QImage image =
      screen->grabWindow(0, origin.x(), origin.y(), client->width(), client->height())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
  *width = image.width();
  *height = image.height();
  // Sized by the image and not the widget: at a device pixel ratio of 2, a client 640 wide can
  // give 1280 columns.
  pixels->assign(static_cast<size_t>(image.width()) * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      (*pixels)[static_cast<size_t>(y) * image.width() + x] = row[x] & 0xFFFFFF;
  }
  return true;
}

bool QtBackend::RenderWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return false;
  // Applies control changes still waiting for the loop, or the picture would show the controls'
  // old state.
  QtFlushControlViews();
  QWidget* client = v->client();
  const QImage image = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  *width = image.width();
  *height = image.height();
  pixels->assign(static_cast<size_t>(image.width()) * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    // Format_RGB32 keeps 0xFF in the top byte; the mask below clears it, leaving 0x00RRGGBB.
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      (*pixels)[static_cast<size_t>(y) * image.width() + x] = row[x] & 0xFFFFFF;
  }
  return true;
}

double QtBackend::DevicePixelRatio() {
  // 0 tells the caller that there is no Qt application; an application without a screen counts as
  // 1.0.
  if (!QtEnsureApplication()) return 0;
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

double QtBackend::WindowPixelRatio(HWND hwnd) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return 0;
  // Before it is first shown a window has no screen of its own: it opens on the primary.
  const QWindow* native = v->windowHandle();
  return native && native->screen() ? native->screen()->devicePixelRatio() : DevicePixelRatio();
}
