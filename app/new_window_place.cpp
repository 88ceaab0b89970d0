/*
 * Passes a window position between processes as "x,y" text, then holds the parsed point in
 * havePlace and place until the new window's rectangle is moved there. TakeNewWindowPlace has to
 * run before ApplyNewWindowPlace, which otherwise leaves the rectangle as it is.
 */
#include "app/new_window_place.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

BOOL havePlace = FALSE;
POINT place;

// One decimal number within int16_t at *text, which moves past it.
BOOL ParseCoordinate(const char** text, int16_t* value) {
  const char* start = *text;
  // strtol alone would also accept leading spaces and a plus sign.
  if (*start != '-' && (*start < '0' || *start > '9')) return FALSE;
  char* end = nullptr;
  errno = 0;
  const long n = strtol(start, &end, 10);
  if (errno != 0 || end == start || n < INT16_MIN || n > INT16_MAX) return FALSE;
  *value = static_cast<int16_t>(n);
  *text = end;
  return TRUE;
}

int16_t Offset(int16_t from) {
  // Added as int and then capped: 32760 + 32 gives 32792, which becomes 32767.
  const int moved = from + NEW_WINDOW_OFFSET;
  return static_cast<int16_t>(moved > INT16_MAX ? INT16_MAX : moved);
}

}  // namespace

void FormatNewWindowPlace(const RECT& opener, char* text, size_t size) {
  snprintf(text, size, "%d,%d", Offset(opener.left), Offset(opener.top));
}

BOOL ParseNewWindowPlace(const char* text, POINT* at) {
  if (text == nullptr) return FALSE;
  int16_t x = 0, y = 0;
  if (!ParseCoordinate(&text, &x) || *text++ != ',' || !ParseCoordinate(&text, &y) ||
      *text != '\0') {
    return FALSE;
  }
  at->x = x;
  at->y = y;
  return TRUE;
}

void TakeNewWindowPlace() {
  havePlace = ParseNewWindowPlace(getenv(NEW_WINDOW_PLACE_VARIABLE), &place);
  unsetenv(NEW_WINDOW_PLACE_VARIABLE);
}

void ApplyNewWindowPlace(RECT* rect) {
  if (!havePlace) return;
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  // The far edges must fit int16_t too: x 32000 with width 800 would need 32800.
  if (place.x + width > INT16_MAX || place.y + height > INT16_MAX) return;
  rect->left = static_cast<int16_t>(place.x);
  rect->top = static_cast<int16_t>(place.y);
  rect->right = static_cast<int16_t>(place.x + width);
  rect->bottom = static_cast<int16_t>(place.y + height);
}
