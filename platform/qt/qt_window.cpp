// Top-level windows and dialogs as Qt widgets. A window's widget holds the menu bar (when
// the window has a menu) above a client view that shows the window's surface; a dialog's
// client view holds its controls. Events only post messages to the layer's queue.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <map>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/qt_views.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace {

constexpr int kMenuBarHeight = 20;

bool Enabled(HWND hwnd) {
  user::Window* top = user::TopLevelOf(user::FindWindow(hwnd));
  return top && top->enabled;
}

class ClientView : public QWidget {
 public:
  ClientView(HWND hwnd, bool showsSurface, QWidget* parent)
      : QWidget(parent), hwnd_(hwnd), showsSurface_(showsSurface) {
    if (showsSurface_) {
      setAttribute(Qt::WA_OpaquePaintEvent);
      setFocusPolicy(Qt::StrongFocus);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!showsSurface_) return;
    user::Window* w = user::FindWindow(hwnd_);
    if (!w || w->surface.pixels.empty()) return;
    const QImage image(reinterpret_cast<const uchar*>(w->surface.pixels.data()), w->surface.width,
                       w->surface.height, w->surface.width * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
  }

  void mousePressEvent(QMouseEvent* e) override { PostMouse(e, false); }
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
    if (!showsSurface_ || !Enabled(hwnd_)) return;
    const QPoint p = e->position().toPoint();
    PostMessage(hwnd_, message, KeyState(e), MAKELPARAM(p.x(), p.y()));
  }
  void PostMouse(QMouseEvent* e, bool doubleClick) {
    user::Window* w = user::FindWindow(hwnd_);
    const bool dbl = doubleClick && w && (w->classStyle & CS_DBLCLKS);
    UINT message = e->button() == Qt::LeftButton    ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                   : e->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                    : WM_MBUTTONDOWN;
    Post(message, e);
  }

  HWND hwnd_;
  bool showsSurface_;
};

class WindowView : public QWidget {
 public:
  WindowView(HWND hwnd, bool dialog, QWidget* owner)
      : QWidget(owner), hwnd_(hwnd), dialog_(dialog) {
    client_ = new ClientView(hwnd, !dialog, this);
    if (dialog) {
      user::Window* w = user::FindWindow(hwnd);
      Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (w && (w->style & WS_SYSMENU)) flags |= Qt::WindowCloseButtonHint;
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
    if (bar) {
      bar->setParent(this);
      bar->setNativeMenuBar(false);
      bar->setFixedHeight(kMenuBarHeight);
      bar->show();
    }
    layoutChildren();
  }
  int menuHeight() const { return menuBar_ ? kMenuBarHeight : 0; }
  void layoutChildren() {
    const int top = menuHeight();
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), top);
    client_->setGeometry(0, top, width(), std::max(0, height() - top));
  }
  bool applying = false;

 protected:
  void resizeEvent(QResizeEvent*) override {
    layoutChildren();
    if (!applying && !dialog_) PostMessage(hwnd_, HV_USERRESIZE, 0, 0);
  }
  void moveEvent(QMoveEvent*) override {
    if (!applying) PostMessage(hwnd_, HV_USERMOVE, 0, 0);
  }
  void closeEvent(QCloseEvent* e) override {
    // The window manager's close button is a system command; the program decides.
    e->ignore();
    if (Enabled(hwnd_)) PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (dialog_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
      PostMessage(hwnd_, HV_DLGKEY, VK_RETURN, 0);
    } else if (dialog_ && e->key() == Qt::Key_Escape) {
      PostMessage(hwnd_, HV_DLGKEY, VK_ESCAPE, 0);
    } else {
      QWidget::keyPressEvent(e);
    }
  }

 private:
  HWND hwnd_;
  bool dialog_;
  QMenuBar* menuBar_ = nullptr;
  ClientView* client_ = nullptr;
};

// A dialog's widget belongs to its owner's (the window manager keeps it over the owner),
// so it may go with the owner's: the map holds guarded pointers.
std::map<HWND, QPointer<WindowView>>& Views() {
  static std::map<HWND, QPointer<WindowView>> views;
  return views;
}

WindowView* ViewOf(HWND hwnd) {
  auto it = Views().find(hwnd);
  return it == Views().end() ? nullptr : it->second.data();
}

QIcon IconOf(HICON icon) {
  const RES_ICON* res = user::IconResourceOf(icon);
  if (!res || !res->pixels || res->width <= 0 || res->height <= 0) return QIcon();
  const QImage image(reinterpret_cast<const uchar*>(res->pixels), res->width, res->height,
                     res->width * 4, QImage::Format_ARGB32);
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

int QtMenuBarHeight() { return kMenuBarHeight; }

void QtScreenSize(int* width, int* height) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  *width = r.width();
  *height = r.height();
}

void QtCreateWindowView(HWND hwnd) {
  user::Window* w = user::FindWindow(hwnd);
  if (!w || ViewOf(hwnd)) return;
  const bool dialog = w->kind == user::WindowKind::kDialog;
  auto* view = new WindowView(hwnd, dialog, dialog ? ViewOf(w->parent) : nullptr);
  view->setWindowTitle(QString::fromLatin1(w->text.c_str()));
  if (w->icon) view->setWindowIcon(IconOf(w->icon));
  Views()[hwnd] = view;
}

void QtDestroyWindowView(HWND hwnd) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return;
  QtForgetControlViews(hwnd);
  Views().erase(hwnd);
  v->hide();
  delete v;
}

void QtApplyWindowGeometry(HWND hwnd, int minClientWidth, int minClientHeight) {
  user::Window* w = user::FindWindow(hwnd);
  WindowView* v = ViewOf(hwnd);
  if (!w || !v) return;
  int cx = 0, cy = 0;
  user::ClientOrigin(hwnd, &cx, &cy);
  const int menu = v->menuHeight();
  v->applying = true;
  if (w->kind == user::WindowKind::kDialog) {
    v->setFixedSize(w->clientWidth, w->clientHeight);
  } else {
    v->setMinimumSize(minClientWidth, minClientHeight + menu);
    v->resize(w->clientWidth, w->clientHeight + menu);
  }
  v->move(cx, cy - menu);
  v->layoutChildren();
  v->applying = false;
}

bool QtCurrentClientGeometry(HWND hwnd, int* x, int* y, int* width, int* height) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return false;
  // pos() is where move() put the widget, whatever frame a window manager adds around it.
  *x = v->pos().x();
  *y = v->pos().y() + v->menuHeight();
  *width = v->width();
  *height = std::max(0, v->height() - v->menuHeight());
  return true;
}

void QtShowWindowView(HWND hwnd, bool show, int command) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return;
  if (!show) {
    v->hide();
    return;
  }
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

void QtSetWindowTitle(HWND hwnd) {
  user::Window* w = user::FindWindow(hwnd);
  if (WindowView* v = ViewOf(hwnd); v && w) v->setWindowTitle(QString::fromLatin1(w->text.c_str()));
}

void QtRefreshWindowView(HWND hwnd) {
  if (WindowView* v = ViewOf(hwnd)) v->client()->update();
}

void QtSetModal(HWND hwnd, bool modal) {
  if (WindowView* v = ViewOf(hwnd))
    v->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
}

void QtActivateWindow(HWND hwnd) {
  if (WindowView* v = ViewOf(hwnd); v && v->isVisible()) {
    v->raise();
    v->activateWindow();
  }
}

bool QtGrabWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) {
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
  pixels->assign(static_cast<size_t>(image.width()) * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      (*pixels)[static_cast<size_t>(y) * image.width() + x] = row[x] & 0xFFFFFF;
  }
  return true;
}

bool QtRenderWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) {
  WindowView* v = ViewOf(hwnd);
  if (!v) return false;
  QtFlushControlViews();
  QWidget* client = v->client();
  const QImage image = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  *width = image.width();
  *height = image.height();
  pixels->assign(static_cast<size_t>(image.width()) * image.height(), 0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      (*pixels)[static_cast<size_t>(y) * image.width() + x] = row[x] & 0xFFFFFF;
  }
  return true;
}

double QtDevicePixelRatio() {
  if (!QtEnsureApplication()) return 0;
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}
