#include "platform/qt/qt_tab_order.h"

#include <algorithm>

namespace {

// The stops split where no stop spans the gap, along y for rows or x for columns; one group
// when there is no gap.
std::vector<std::vector<const TabStop*>> Bands(std::vector<const TabStop*> stops, bool rows) {
  const auto start = [rows](const TabStop* s) { return rows ? s->rect.top() : s->rect.left(); };
  const auto end = [rows](const TabStop* s) {
    return rows ? s->rect.top() + s->rect.height() : s->rect.left() + s->rect.width();
  };
  std::stable_sort(stops.begin(), stops.end(),
                   [&start](const TabStop* a, const TabStop* b) { return start(a) < start(b); });
  std::vector<std::vector<const TabStop*>> bands;
  int reach = 0;
  for (const TabStop* s : stops) {
    if (bands.empty() || start(s) >= reach) bands.emplace_back();
    bands.back().push_back(s);
    reach = std::max(reach, end(s));
  }
  return bands;
}

void Order(const std::vector<const TabStop*>& stops, std::vector<const TabStop*>* out) {
  if (stops.size() <= 1) {
    out->insert(out->end(), stops.begin(), stops.end());
    return;
  }
  const auto rows = Bands(stops, true);
  if (rows.size() > 1) {
    for (const auto& row : rows) Order(row, out);
    return;
  }
  // Only the leftmost column is cut off: what stands right of it may fall into rows again.
  const auto columns = Bands(stops, false);
  if (columns.size() > 1) {
    Order(columns.front(), out);
    std::vector<const TabStop*> rest;
    for (size_t i = 1; i < columns.size(); ++i)
      rest.insert(rest.end(), columns[i].begin(), columns[i].end());
    Order(rest, out);
    return;
  }
  // Stops that overlap both ways go by their top left corners.
  std::vector<const TabStop*> rest = stops;
  std::stable_sort(rest.begin(), rest.end(), [](const TabStop* a, const TabStop* b) {
    return std::make_pair(a->rect.top(), a->rect.left()) <
           std::make_pair(b->rect.top(), b->rect.left());
  });
  out->insert(out->end(), rest.begin(), rest.end());
}

}  // namespace

void QtChainTabOrder(const std::vector<TabStop>& stops) {
  std::vector<const TabStop*> all;
  for (const TabStop& s : stops) all.push_back(&s);
  std::vector<const TabStop*> ordered;
  Order(all, &ordered);
  QWidget* previous = nullptr;
  for (const TabStop* s : ordered) {
    for (QWidget* field : s->fields) {
      if (previous) QWidget::setTabOrder(previous, field);
      previous = field;
    }
  }
}
