// The back end the window layer runs on when the program links platform/qt.
#include "platform/qt/qt_backend.h"

#include "platform/qt/qt_app.h"

user::Backend& user::NativeBackend() {
  static QtBackend backend;
  return backend;
}

bool QtBackend::Start() { return QtEnsureApplication(); }
bool QtBackend::Offscreen() { return QtIsOffscreen(); }
void QtBackend::ExpectText() { QtExpectText(); }
