// A window's published items as Qt accessibility sees them: the client view is a list, each
// item a list item named by its text and placed on its cell; the focused item is the selected
// one. The widgets of windows and dialogs say which they are. Qt's AT-SPI bridge carries the
// tree and the events to screen readers. The pointer resting on an item shows its name as a
// tooltip.
#include "platform/qt/qt_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QVariant>
#include <QWindow>
#include <cmath>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_program_text.h"
#include "platform/qt/qt_views.h"

namespace {

constexpr char kWindowProperty[] = "horivAccessibleWindow";
constexpr char kControlsProperty[] = "horivAccessibleControls";
constexpr char kUnseenProperty[] = "horivAccessibleUnseen";

class ItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ItemAccessible(QWidget* view, HWND hwnd, int index) : view_(view), hwnd_(hwnd), index_(index) {}

  bool isValid() const override { return view_ && !retired; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    const user::AccessibleItem* item = Item();
    return item && t == QAccessible::Name ? QtFromProgramText(item->name) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const user::AccessibleItem* item = Item();
    if (!item || !view_) return {};
    // Cells are in device pixels of the surface; the screen reader wants widget units.
    const double ratio = QtHost().PixelsOf(hwnd_).ratio > 0 ? QtHost().PixelsOf(hwnd_).ratio : 1.0;
    const RECT& r = item->rect;
    const QPoint topLeft(static_cast<int>(std::floor(r.left / ratio)),
                         static_cast<int>(std::floor(r.top / ratio)));
    const QPoint bottomRight(static_cast<int>(std::ceil(r.right / ratio)),
                             static_cast<int>(std::ceil(r.bottom / ratio)));
    return {view_->mapToGlobal(topLeft),
            QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    s.selected = index_ == QtHost().AccessibleFocusOf(hwnd_);
    s.focused = s.selected && view_ && view_->hasFocus();
    s.invisible = !view_ || !view_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  // Pressing an item is a click on the middle of its cell, as the user's own would be.
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    const user::AccessibleItem* item = Item();
    if (name != pressAction() || !item || !view_) return;
    view_->setFocus(Qt::OtherFocusReason);
    const int x = (item->rect.left + item->rect.right) / 2;
    const int y = (item->rect.top + item->rect.bottom) / 2;
    QtHost().MouseInput(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    QtHost().MouseInput(hwnd_, WM_LBUTTONUP, 0, x, y);
  }

  bool retired = false;  // its item went; the interface waits to be deleted

 private:
  const user::AccessibleItem* Item() const {
    const std::vector<user::AccessibleItem>& items = QtHost().AccessibleItemsOf(hwnd_);
    return !retired && index_ < static_cast<int>(items.size()) ? &items[index_] : nullptr;
  }

  QPointer<QWidget> view_;
  HWND hwnd_;
  int index_;
};

class ViewAccessible final : public QAccessibleWidget {
 public:
  ViewAccessible(QWidget* view, HWND hwnd)
      : QAccessibleWidget(view, QAccessible::List), hwnd_(hwnd) {}
  ~ViewAccessible() override {
    for (QAccessible::Id id : ids_) {
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return widget()->window()->windowTitle();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return Count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= Count()) return nullptr;
    if (ids_.size() <= static_cast<size_t>(index)) ids_.resize(index + 1, 0);
    if (!ids_[index]) {
      ids_[index] =
          QAccessible::registerAccessibleInterface(new ItemAccessible(widget(), hwnd_, index));
    }
    return QAccessible::accessibleInterface(ids_[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < ids_.size() && static_cast<int>(i) < Count(); ++i) {
      if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == child) return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const double ratio = QtHost().PixelsOf(hwnd_).ratio > 0 ? QtHost().PixelsOf(hwnd_).ratio : 1.0;
    const QPointF w = widget()->mapFromGlobal(QPointF(x, y));
    const QPoint p(static_cast<int>(std::floor(w.x() * ratio)),
                   static_cast<int>(std::floor(w.y() * ratio)));
    const std::vector<user::AccessibleItem>& items = QtHost().AccessibleItemsOf(hwnd_);
    for (size_t i = 0; i < items.size(); ++i) {
      const RECT& r = items[i].rect;
      if (r.left <= p.x() && p.x() < r.right && r.top <= p.y() && p.y() < r.bottom)
        return child(static_cast<int>(i));
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const int focused = QtHost().AccessibleFocusOf(hwnd_);
    return widget()->hasFocus() && focused >= 0 ? child(focused) : nullptr;
  }

  // The interface of an item made so far (null when none was asked for).
  QAccessibleInterface* Made(int index) const {
    return index >= 0 && static_cast<size_t>(index) < ids_.size() && ids_[index]
               ? QAccessible::accessibleInterface(ids_[index])
               : nullptr;
  }
  // The items from count on went: their interfaces say so and are deleted.
  void Retire(int count) {
    while (ids_.size() > static_cast<size_t>(count)) {
      const QAccessible::Id id = ids_.back();
      ids_.pop_back();
      if (!id) continue;
      auto* item = static_cast<ItemAccessible*>(QAccessible::accessibleInterface(id));
      QAccessibleEvent gone(item, QAccessible::ObjectDestroyed);
      QAccessible::updateAccessibility(&gone);
      item->retired = true;
      QAccessible::deleteAccessibleInterface(id);
    }
  }

 private:
  int Count() const { return static_cast<int>(QtHost().AccessibleItemsOf(hwnd_).size()); }

  HWND hwnd_;
  mutable std::vector<QAccessible::Id> ids_;  // by item index; 0: not made yet
};

// The view taking the keyboard focus announces its focused item after itself; a tooltip names
// the item under the pointer.
class FocusAnnouncer final : public QObject {
 public:
  FocusAnnouncer(QWidget* view, HWND hwnd) : QObject(view), hwnd_(hwnd) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      ShowToolTip(qobject_cast<QWidget*>(watched), static_cast<QHelpEvent*>(event));
      return true;
    }
    if (event->type() == QEvent::FocusIn) {
      QPointer<QObject> view = watched;
      QMetaObject::invokeMethod(
          this,
          [view] {
            QAccessibleInterface* list = view && QAccessible::isActive()
                                             ? QAccessible::queryAccessibleInterface(view)
                                             : nullptr;
            if (QAccessibleInterface* item = list ? list->focusChild() : nullptr) {
              QAccessibleEvent focus(item, QAccessible::Focus);
              QAccessible::updateAccessibility(&focus);
            }
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void ShowToolTip(QWidget* view, QHelpEvent* help) const {
    const double ratio = QtHost().PixelsOf(hwnd_).ratio > 0 ? QtHost().PixelsOf(hwnd_).ratio : 1.0;
    const int x = static_cast<int>(help->pos().x() * ratio);
    const int y = static_cast<int>(help->pos().y() * ratio);
    for (const user::AccessibleItem& item : QtHost().AccessibleItemsOf(hwnd_)) {
      const RECT& r = item.rect;
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
        QToolTip::showText(help->globalPos(), QtFromProgramText(item.name), view);
        return;
      }
    }
    QToolTip::hideText();
  }

  HWND hwnd_;
};

// The client view of a dialog holds its controls; a control placed where the dialog never shows
// it is no part of what is read.
class ControlsAccessible final : public QAccessibleWidget {
 public:
  explicit ControlsAccessible(QWidget* view) : QAccessibleWidget(view) {}

  int childCount() const override { return static_cast<int>(Seen().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> seen = Seen();
    return index >= 0 && index < seen.size() ? QAccessible::queryAccessibleInterface(seen[index])
                                             : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QList<QWidget*> seen = Seen();
    return child ? static_cast<int>(seen.indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
  }

 private:
  QList<QWidget*> Seen() const {
    QList<QWidget*> seen;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && !w->isWindow() && !w->property(kUnseenProperty).toBool()) seen << w;
    }
    return seen;
  }
};

// A drop-down list is named by its label and holds its choice as its value. (Qt's own names
// it by the choice alone on this system, where only a label's buddy could name it.)
class ChoiceAccessible final : public QAccessibleWidget {
 public:
  explicit ChoiceAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    QString choice = Combo()->currentText();
    if (t == QAccessible::Value) return choice;
    if (t == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? choice : name;
    }
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList(showMenuAction()) << QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction()) return Combo()->showPopup();
    QAccessibleWidget::doAction(name);
  }

 private:
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// The client views that show published items are lists; the plain widgets of windows and
// dialogs are windows and dialogs, named by their titles.
QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  const QVariant window = widget->property(kWindowProperty);
  if (window.isValid())
    return new ViewAccessible(widget, HandleFromValue<HWND>(window.value<quintptr>()));
  if (widget->property(kControlsProperty).toBool()) return new ControlsAccessible(widget);
  auto* combo = qobject_cast<QComboBox*>(widget);
  if (combo && !combo->isEditable() && widget->parentWidget() &&
      widget->parentWidget()->property(kControlsProperty).toBool()) {
    return new ChoiceAccessible(combo);
  }
  if (className == QLatin1String("QWidget") && widget->isWindow()) {
    return new QAccessibleWidget(
        widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
  }
  return nullptr;
}

void Send(QAccessibleInterface* iface, QAccessible::Event type) {
  if (!iface) return;
  QAccessibleEvent event(iface, type);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void QtMakeAccessible(QWidget* view, HWND hwnd, bool listsItems) {
  static const bool installed = (QAccessible::installFactory(MakeInterface), true);
  if (!installed) return;
  if (!listsItems) {
    view->setProperty(kControlsProperty, true);
    return;
  }
  view->setProperty(kWindowProperty, QVariant::fromValue<quintptr>(HandleValue(hwnd)));
  view->installEventFilter(new FocusAnnouncer(view, hwnd));
}

void QtSetAccessiblyUnseen(QWidget* control, bool unseen) {
  if (control->property(kUnseenProperty).toBool() != unseen)
    control->setProperty(kUnseenProperty, unseen);
}

void QtBackend::AccessibleItemsChanged(HWND hwnd, const user::AccessibleChange& change) {
  QWidget* view = QtClientWidget(hwnd);
  if (!view || !view->property(kWindowProperty).isValid() || !QAccessible::isActive()) return;
  auto* list = dynamic_cast<ViewAccessible*>(QAccessible::queryAccessibleInterface(view));
  if (!list) return;
  list->Retire(change.newCount);
  for (int i = change.oldCount; i < change.newCount; ++i)
    Send(list->child(i), QAccessible::ObjectCreated);
  for (int i : change.renamed) Send(list->Made(i), QAccessible::NameChanged);
  for (int i : change.moved) Send(list->Made(i), QAccessible::LocationChanged);
  if (!change.focusMoved) return;
  QAccessible::State states;
  states.selected = true;
  states.focused = true;
  for (int i : {change.oldFocus, QtHost().AccessibleFocusOf(hwnd)}) {
    if (QAccessibleInterface* item = i < change.newCount ? list->Made(i) : nullptr) {
      QAccessibleStateChangeEvent event(item, states);
      QAccessible::updateAccessibility(&event);
    }
  }
  const int focused = QtHost().AccessibleFocusOf(hwnd);
  if (view->hasFocus() && focused >= 0) Send(list->child(focused), QAccessible::Focus);
}
