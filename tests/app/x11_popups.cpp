#include "tests/app/x11_popups.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace {

bool OwnedByThisProcess(Display* display, ::Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(display, window, pidAtom, 0, 1, 0, XA_CARDINAL, &type,
                                       &format, &count, &after, &data) == Success;
  const bool ours = read && data && format == 32 && count == 1 &&
                    *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid());
  if (data) XFree(data);
  return ours;
}

}  // namespace

int ShownPopups() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", 0);
  ::Window root, parent, *children = nullptr;
  unsigned int count = 0;
  int shown = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
          attributes.map_state == IsViewable && OwnedByThisProcess(display, children[i], pidAtom)) {
        ++shown;
      }
    }
  }
  if (children) XFree(children);
  XCloseDisplay(display);
  return shown;
}
