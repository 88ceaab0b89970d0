// The Qt side of the message loop: waiting for events, waking up, and the timers.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_views.h"

namespace {

std::map<int, QTimer*>& Timers() {
  static std::map<int, QTimer*> timers;
  return timers;
}

}  // namespace

void QtBackend::ProcessPendingEvents() {
  if (!QCoreApplication::instance()) return;
  QtFlushControlViews();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::WaitForEvents(int timeoutMs) {
  if (!QCoreApplication::instance()) return;
  QtFlushControlViews();
  QTimer limit;
  if (timeoutMs >= 0) {
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    limit.start(timeoutMs);
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtBackend::WaitUntilWindowsPainted(int timeoutMs) {
  if (!QCoreApplication::instance() || QtIsOffscreen()) return;
  QtFlushControlViews();
  QElapsedTimer clock;
  clock.start();
  // The X server maps a new window and sends its Expose some time after show(); until then
  // the screen still shows what lies beneath.
  for (;;) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    bool exposed = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && !w->isMinimized() &&
          (!w->windowHandle() || !w->windowHandle()->isExposed()))
        exposed = false;
    }
    const qint64 left = timeoutMs - clock.elapsed();
    if (exposed || left <= 0) break;
    WaitForEvents(static_cast<int>(std::min<qint64>(left, 10)));
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) w->repaint();
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtWakeUp() {
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void QtBackend::WakeUp() { QtWakeUp(); }

void QtBackend::StartTimer(int key, int milliseconds) {
  if (!QtEnsureApplication()) return;
  QTimer*& timer = Timers()[key];
  if (!timer) {
    timer = new QTimer();
    timer->setTimerType(Qt::PreciseTimer);
    // Only marks the timer as expired: the program runs from our own dispatch.
    QObject::connect(timer, &QTimer::timeout, [key] { QtHost().TimerExpired(key); });
  }
  timer->start(milliseconds);
}

void QtBackend::StopTimer(int key) {
  auto it = Timers().find(key);
  if (it == Timers().end()) return;
  delete it->second;
  Timers().erase(it);
}
