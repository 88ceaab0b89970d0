// What a surface DC has drawn: a few boxes in device pixels, so that the window layer sends
// only those to the screen. Internal to platform/gdi.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_gdi.h"

namespace gdi {

struct DrawnBox {
  int x0, y0, x1, y1;  // right and bottom exclusive, never empty
};

// The boxes overlap none of each other: a box drawn over others takes them in, so the many
// shapes of one clock make one box while clocks far apart keep theirs. Past
// SURFACE_DC_MAX_DRAWN boxes a new one joins the box it grows least.
struct DrawnArea {
  std::vector<DrawnBox> boxes;
};

void AddDrawnBox(DrawnArea* area, DrawnBox box);

}  // namespace gdi
