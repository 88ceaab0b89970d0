// The Qt side of the message loop: waiting for events, waking up, and the timers.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <map>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_bridge.h"

namespace {

std::map<int, QTimer*>& Timers() {
  static std::map<int, QTimer*> timers;
  return timers;
}

}  // namespace

void QtProcessPendingEvents() {
  if (!QCoreApplication::instance()) return;
  QtFlushControlViews();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtWaitForEvents(int timeoutMs) {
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

void QtWakeUp() {
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void QtStartTimer(int key, int milliseconds) {
  if (!QtEnsureApplication()) return;
  QTimer*& timer = Timers()[key];
  if (!timer) {
    timer = new QTimer();
    timer->setTimerType(Qt::PreciseTimer);
    // Only marks the timer as expired: the program runs from our own dispatch.
    QObject::connect(timer, &QTimer::timeout, [key] { UserTimerExpired(key); });
  }
  timer->start(milliseconds);
}

void QtStopTimer(int key) {
  auto it = Timers().find(key);
  if (it == Timers().end()) return;
  delete it->second;
  Timers().erase(it);
}
