// The Tab order of a dialog's controls as the user reads them. Internal to platform/qt.
#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

struct TabStop {
  QRect rect;                    // the control as shown, in the dialog's client area
  std::vector<QWidget*> fields;  // the widgets that take the focus, in their own order; none
                                 // for a label or frame, which only shapes the rows
};

// Chains the focus through the stops row by row, top to bottom, and within a row column by
// column, left to right: a band of stops that no other stop overlaps vertically is a row, the
// leftmost band that none overlaps horizontally a column, each cut again until no cut is left.
void QtChainTabOrder(const std::vector<TabStop>& stops);
