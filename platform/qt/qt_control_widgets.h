// The widgets of one dialog control, made by its kind. Internal to platform/qt.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/backend/toolkit_backend.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

struct ControlWidgets {
  QPointer<QWidget> widget;     // goes with its dialog's widget
  QLineEdit* edit = nullptr;    // edits and the edit field of combo boxes
  QComboBox* combo = nullptr;   // drop-down combo boxes
  QListWidget* list = nullptr;  // list boxes and simple combo boxes
  QAbstractButton* button = nullptr;
  QLabel* label = nullptr;
  QGroupBox* group = nullptr;
};

ControlWidgets MakeControlWidgets(HWND control, const user::NativeControl& native, QWidget* parent);

// The widgets of a control; NULL when it has none.
const ControlWidgets* QtControlWidgetsOf(HWND control);
