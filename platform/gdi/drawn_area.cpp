#include "platform/gdi/drawn_area.h"

#include <algorithm>
#include <cstddef>

namespace gdi {
namespace {

bool Contains(const DrawnBox& outer, const DrawnBox& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

bool Overlap(const DrawnBox& a, const DrawnBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

DrawnBox Union(const DrawnBox& a, const DrawnBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

int64_t Area(const DrawnBox& b) { return int64_t{b.x1 - b.x0} * (b.y1 - b.y0); }

void RemoveAt(std::vector<DrawnBox>& boxes, size_t i) {
  boxes[i] = boxes.back();
  boxes.pop_back();
}

}  // namespace

void AddDrawnBox(DrawnArea* area, DrawnBox box) {
  std::vector<DrawnBox>& boxes = area->boxes;
  // The shapes of one cell come one after another, mostly inside the box grown last; the
  // boxes overlap none of each other, so one inside it changes nothing.
  if (!boxes.empty() && Contains(boxes.back(), box)) return;
  for (;;) {
    // A grown box may reach boxes it did not before: take those in until none is left.
    size_t i = 0;
    while (i < boxes.size() && !Overlap(boxes[i], box)) ++i;
    if (i < boxes.size()) {
      box = Union(box, boxes[i]);
      RemoveAt(boxes, i);
      continue;
    }
    if (boxes.size() < SURFACE_DC_MAX_DRAWN) break;
    size_t best = 0;
    int64_t bestGrowth = INT64_MAX;
    for (size_t k = 0; k < boxes.size(); ++k) {
      const int64_t growth = Area(Union(boxes[k], box)) - Area(boxes[k]);
      if (growth < bestGrowth) {
        bestGrowth = growth;
        best = k;
      }
    }
    box = Union(box, boxes[best]);
    RemoveAt(boxes, best);
  }
  if (boxes.capacity() == 0) boxes.reserve(SURFACE_DC_MAX_DRAWN);
  boxes.push_back(box);
}

}  // namespace gdi
