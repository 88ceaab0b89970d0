#include "platform/qt/qt_x11_surface.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The graphics context of every put: one, on the root window, valid for windows of its depth.
struct Context {
  xcb_connection_t* connection = nullptr;
  xcb_gcontext_t gc = 0;
};

xcb_gcontext_t ContextOf(xcb_connection_t* c) {
  static Context context;
  if (context.connection == c) return context.gc;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  context.gc = xcb_generate_id(c);
  const uint32_t noExposures = 0;
  xcb_create_gc(c, context.gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  context.connection = c;
  return context.gc;
}

// A band of memory shared with the X server: the parts of the surface a paint sends are
// copied into it one after another and put from there, so the server takes them without
// their pixels passing through the connection. The band is a small fraction of a window, in
// two halves: while the server reads what was put from one, the other is filled.
constexpr size_t kHalfBytes = size_t{1} << 20;

struct Band {
  xcb_connection_t* connection = nullptr;
  bool shared = false;  // false: the server shares no memory with this program
  xcb_shm_seg_t segment = 0;
  uint8_t* bytes = nullptr;
  int half = 0;     // the half being filled
  size_t used = 0;  // bytes of it put from
  // Per half, a request sent after the last put from it: its reply says the server has read
  // them all.
  bool asked[2] = {false, false};
  xcb_get_input_focus_cookie_t done[2] = {};
};

Band& BandOf(xcb_connection_t* c) {
  static Band band;
  if (band.connection == c) return band;
  // A band of an earlier connection goes with it, replies and all.
  if (band.bytes) shmdt(band.bytes);
  band = Band{};
  band.connection = c;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (!shm || !shm->present) return band;
  const int id = shmget(IPC_PRIVATE, 2 * kHalfBytes, IPC_CREAT | 0600);
  if (id < 0) return band;
  void* at = shmat(id, nullptr, 0);
  if (at != reinterpret_cast<void*>(-1)) {
    band.segment = xcb_generate_id(c);
    const xcb_void_cookie_t attach =
        xcb_shm_attach_checked(c, band.segment, static_cast<uint32_t>(id), 1);
    xcb_generic_error_t* error = xcb_request_check(c, attach);
    if (error) {
      // A server on another machine cannot attach the program's memory.
      std::free(error);
      shmdt(at);
    } else {
      band.bytes = static_cast<uint8_t*>(at);
      band.shared = true;
    }
  }
  // Gone with the last of the program and the server to let go of it.
  shmctl(id, IPC_RMID, nullptr);
  return band;
}

// Moves on to the other half once the server has read all put from it.
void NextHalf(xcb_connection_t* c, Band& band) {
  band.done[band.half] = xcb_get_input_focus(c);
  band.asked[band.half] = true;
  xcb_flush(c);
  band.half = 1 - band.half;
  band.used = 0;
  if (band.asked[band.half]) {
    std::free(xcb_get_input_focus_reply(c, band.done[band.half], nullptr));
    band.asked[band.half] = false;
  }
}

void PutShared(xcb_connection_t* c, Band& band, xcb_window_t window, xcb_gcontext_t gc,
               const user::WindowPixels& surface, const QRect& rect) {
  const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
  for (int y = rect.top(); y <= rect.bottom();) {
    // The bytes of the half past those put from it are not the server's to read.
    if (band.used + rowBytes > kHalfBytes) NextHalf(c, band);
    const int rows =
        std::min(rect.bottom() + 1 - y, static_cast<int>((kHalfBytes - band.used) / rowBytes));
    const size_t offset = static_cast<size_t>(band.half) * kHalfBytes + band.used;
    uint8_t* to = band.bytes + offset;
    for (int r = 0; r < rows; ++r) {
      std::memcpy(to + static_cast<size_t>(r) * rowBytes,
                  surface.pixels + static_cast<size_t>(y + r) * surface.width + rect.x(), rowBytes);
    }
    xcb_shm_put_image(c, window, gc, static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rows), 0, 0, static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rows), static_cast<int16_t>(rect.x()),
                      static_cast<int16_t>(y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, band.segment,
                      static_cast<uint32_t>(offset));
    band.used += static_cast<size_t>(rows) * rowBytes;
    y += rows;
  }
}

// Without shared memory the rows go through the connection: whole rows from the surface as
// they lie, in requests within the server's length (a 24-byte header included).
void PutThroughConnection(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc,
                          const user::WindowPixels& surface, const QRect& rect) {
  const size_t rowBytes = static_cast<size_t>(rect.width()) * 4;
  const size_t maxBytes = static_cast<size_t>(xcb_get_maximum_request_length(c)) * 4 - 24;
  const int rowsPerPut = std::max<int>(1, static_cast<int>(maxBytes / rowBytes));
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const bool wholeRows = rect.x() == 0 && rect.width() == surface.width;
    const int rows = wholeRows ? std::min(rowsPerPut, rect.bottom() + 1 - y) : 1;
    const uint32_t* from = surface.pixels + static_cast<size_t>(y) * surface.width + rect.x();
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, static_cast<uint16_t>(rect.width()),
                  static_cast<uint16_t>(rows), static_cast<int16_t>(rect.x()),
                  static_cast<int16_t>(y), 0, 24, static_cast<uint32_t>(rows * rowBytes),
                  reinterpret_cast<const uint8_t*>(from));
    y += rows - 1;
  }
}

}  // namespace

bool QtCanPutSurfaces() {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  if (!screens.rem || screens.data->root_depth != 24) return false;
  // The surface holds 0x00RRGGBB words in the machine's order.
  const uint32_t probe = 1;
  uint8_t first = 0;
  std::memcpy(&first, &probe, 1);
  const uint8_t order = first ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
  if (setup->image_byte_order != order) return false;
  for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem;
       xcb_format_next(&f)) {
    if (f.data->depth == 24) return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
  }
  return false;
}

void QtFlushDisplay() {
  if (xcb_connection_t* c = Connection()) xcb_flush(c);
}

bool QtPutSurface(uintptr_t window, const user::WindowPixels& surface, const QRect& rect) {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const xcb_gcontext_t gc = ContextOf(c);
  Band& band = BandOf(c);
  const xcb_window_t target = static_cast<xcb_window_t>(window);
  if (band.shared) {
    PutShared(c, band, target, gc, surface, rect);
  } else {
    PutThroughConnection(c, target, gc, surface, rect);
  }
  return true;
}
