// Real menus: a QMenuBar per window and a QMenu per popup, rebuilt from the layer's menu
// items whenever they change. A popup's items are made once the event loop runs again (for
// screen readers, which read menus that are not open), or earlier when the popup is about to
// show or is looked into, so a window's first frame does not wait for every item of every
// menu, and changes made in a row rebuild a popup once. Choosing an item reports its command
// to the layer. A popup's letters take turns among the items that share them. The text after
// an item's tab names its shortcut keys, as Windows menus show them; here they also work,
// in the window whose bar holds the item, while the item is enabled.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QTimer>
#include <map>
#include <set>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_program_text.h"
#include "platform/qt/qt_views.h"

namespace {

// A popup's QMenu belongs to the window's widget, which may go first. Its items are made
// again from the layer's when they are not current.
struct Shown {
  QPointer<QMenu> menu;
  HWND owner = nullptr;
  int depth = 0;
  bool current = false;
};

// Entries are added when AddItem first meets a popup and removed by MenuDestroyed. Menu bars are
// not kept here, so a handle without a live entry is looked up through user::MenuOwner instead.
std::map<HMENU, Shown>& Popups() {
  static std::map<HMENU, Shown> popups;
  return popups;
}

// A separator on a bar of this style right-aligns the menus after it. The help popup stays
// one of the bar's own menus that way, which the arrow keys reach like the others.
class BarStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

// One style for every bar, kept by the application.
QStyle* MenuBarStyle() {
  static QPointer<BarStyle> style;
  if (!style) {
    style = new BarStyle();
    style->setParent(QApplication::instance());
  }
  return style;
}

// A popup whose letters work as the old menus' do: a letter that several items share moves
// the highlight from one to the next without opening or choosing any, and Enter chooses; a
// letter of one item alone chooses it, or opens its menu, at once. QMenu's own handling
// highlights a popup item by opening its menu at once, which then takes the next letter.
// Screen readers are told of each item highlighted, as when the arrows move.
class LetterMenu : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!MoveByLetter(*e)) QMenu::keyPressEvent(e);
  }

 private:
  // False for a key that is no item's letter here: QMenu passes it on to the bar.
  bool MoveByLetter(const QKeyEvent& e) {
    const Qt::KeyboardModifiers modifiers = e.modifiers();
    if (e.text().size() != 1 || (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier &&
                                 modifiers != Qt::ShiftModifier)) {
      return false;
    }
    const int letter = e.text().at(0).toUpper().unicode();
    const QList<QAction*> items = actions();
    std::vector<bool> hasLetter(static_cast<size_t>(items.size()));
    int highlighted = -1;
    for (int i = 0; i < items.size(); ++i) {
      QAction* a = items[i];
      const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
      hasLetter[static_cast<size_t>(i)] = !a->isSeparator() && a->isVisible() && a->isEnabled() &&
                                          !mnemonic.isEmpty() &&
                                          static_cast<int>(mnemonic[0].key()) == letter;
      if (a == activeAction()) highlighted = i;
    }
    const MnemonicMove move = MoveByMnemonic(hasLetter, highlighted);
    if (move.index < 0) return false;
    QAction* target = items[move.index];
    // An item with a menu is reached as Up and Down reach it, over the items between: they
    // highlight it without opening its menu, which setActiveAction does at once.
    if (!target->menu()) setActiveAction(target);
    const Qt::Key toward = highlighted >= 0 && move.index < highlighted ? Qt::Key_Up : Qt::Key_Down;
    for (int steps = 0; activeAction() != target && steps <= items.size(); ++steps) Press(toward);
    if (move.choose && activeAction() == target) Press(Qt::Key_Return);
    return true;
  }

  void Press(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QMenu::keyPressEvent(&press);
  }
};

void Fill(QWidget* target, HMENU menu, HWND owner, int depth);

// Makes the popup's items when they are not current.
void MakeItems(HMENU popup) {
  auto it = Popups().find(popup);
  if (it == Popups().end() || !it->second.menu || it->second.current) return;
  it->second.current = true;
  Fill(it->second.menu.data(), popup, it->second.owner, it->second.depth);
}

// The same for a popup known by its QMenu.
void MakeItemsOf(QMenu* menu) {
  for (const auto& [popup, shown] : Popups()) {
    if (shown.menu == menu) {
      MakeItems(popup);
      return;
    }
  }
}

QAction* AddItem(QWidget* target, const user::MenuItem& item, HWND owner, int depth) {
  QMenuBar* bar = qobject_cast<QMenuBar*>(target);
  QMenu* menu = qobject_cast<QMenu*>(target);
  const QString text = QtFromProgramText(item.text);
  QAction* action = nullptr;
  if (item.flags & MF_SEPARATOR) {
    // A bar shows no separator line; its only separator is the one before the help popup.
    if (bar) return nullptr;
    action = menu->addSeparator();
  } else if (item.popup && depth < 16) {
    Shown& shown = Popups()[item.popup];
    if (!shown.menu) {
      shown.menu = new LetterMenu(QtWindowWidget(owner));
      const HMENU popup = item.popup;
      QObject::connect(shown.menu, &QMenu::aboutToShow, [popup] { MakeItems(popup); });
    }
    shown.owner = owner;
    shown.depth = depth + 1;
    shown.current = false;
    shown.menu->setTitle(text);
    // MF_HELP right-aligns the popup and those after it, as on Windows.
    if (bar && (item.flags & MF_HELP)) bar->addSeparator();
    action = bar ? bar->addMenu(shown.menu) : menu->addMenu(shown.menu);
  } else {
    action = bar ? bar->addAction(text) : menu->addAction(text);
    // The menu shows the first shortcut after the item's name; screen readers read the name
    // and the shortcut apart.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
      action->setText(text.left(tab));
      action->setShortcuts(QKeySequence::listFromString(text.mid(tab + 1)));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    const UINT id = item.id;
    action->setData(static_cast<uint>(id));
    QObject::connect(action, &QAction::triggered,
                     [owner, id] { QtHost().MenuItemChosen(owner, id); });
  }
  action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
  // A group of choices shows round marks; the layer checks one of them at a time.
  if (menu && (item.flags & MFT_RADIOCHECK)) {
    auto* group = menu->findChild<QActionGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) group = new QActionGroup(menu);
    group->addAction(action);
  }
  if (item.flags & MF_CHECKED) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  return action;
}

void Fill(QWidget* target, HMENU menu, HWND owner, int depth) {
  const std::vector<user::MenuItem>* items = QtHost().MenuItems(menu);
  if (!items) return;
  if (auto* bar = qobject_cast<QMenuBar*>(target)) bar->clear();
  if (auto* popup = qobject_cast<QMenu*>(target)) popup->clear();
  for (const user::MenuItem& item : *items) AddItem(target, item, owner, depth);
}

QAction* FindAction(const QList<QAction*>& actions, UINT id, int depth) {
  for (QAction* a : actions) {
    if (a->menu() && depth < 16) {
      MakeItemsOf(a->menu());
      if (QAction* found = FindAction(a->menu()->actions(), id, depth + 1)) return found;
    } else if (!a->isSeparator() && a->data().isValid() && a->data().toUInt() == id) {
      return a;
    }
  }
  return nullptr;
}

void Snapshot(const QList<QAction*>& actions, const std::string& indent, int depth,
              std::vector<std::string>* out) {
  for (QAction* a : actions) {
    if (a->isSeparator()) {
      out->push_back(indent + "-");
      continue;
    }
    std::string line = indent;
    if (!a->isEnabled()) line += "~";
    if (a->isChecked()) line += "*";
    line += QtToProgramText(a->text());
    if (!a->shortcuts().isEmpty()) {
      line += "\t" + QKeySequence::listToString(a->shortcuts()).toStdString();
    }
    out->push_back(line);
    if (a->menu() && depth < 16) {
      MakeItemsOf(a->menu());
      Snapshot(a->menu()->actions(), indent + "  ", depth + 1, out);
    }
  }
}

// The bar's menus and items, without the separator that only aligns them.
QList<QAction*> BarActions(QMenuBar* bar) {
  QList<QAction*> actions;
  for (QAction* a : bar->actions()) {
    if (!a->isSeparator()) actions.append(a);
  }
  return actions;
}

void MakeAllItems(const QList<QAction*>& actions, int depth) {
  for (QAction* a : actions) {
    if (a->menu() && depth < 16) {
      MakeItemsOf(a->menu());
      MakeAllItems(a->menu()->actions(), depth + 1);
    }
  }
}

// Makes the items of the window's popups that are not current when the loop runs again.
void MakeItemsSoon(HWND owner) {
  static std::set<HWND> waiting;
  if (!waiting.insert(owner).second) return;
  QTimer::singleShot(0, QApplication::instance(), [owner] {
    waiting.erase(owner);
    if (QMenuBar* bar = QtWindowMenuBar(owner)) MakeAllItems(BarActions(bar), 0);
  });
}

}  // namespace

void QtBackend::SetMenuBar(HWND hwnd, HMENU menu) {
  if (!QtWindowWidget(hwnd)) return;
  if (!menu) {
    QtSetWindowMenuBar(hwnd, nullptr);
    return;
  }
  QMenuBar* bar = QtWindowMenuBar(hwnd);
  if (!bar) {
    QtAwaitFontConfiguration();
    bar = new QMenuBar();
    bar->setStyle(MenuBarStyle());
    QtSetWindowMenuBar(hwnd, bar);
  }
  Fill(bar, menu, hwnd, 0);
  MakeItemsSoon(hwnd);
}

void QtBackend::MenuChanged(HMENU menu) {
  auto it = Popups().find(menu);
  if (it != Popups().end() && it->second.menu) {
    it->second.current = false;
    // One on the screen shows the change at once.
    if (it->second.menu->isVisible()) MakeItems(menu);
    MakeItemsSoon(it->second.owner);
    return;
  }
  if (HWND owner = QtHost().MenuOwner(menu)) SetMenuBar(owner, menu);
}

void QtBackend::MenuDestroyed(HMENU menu) {
  auto it = Popups().find(menu);
  if (it == Popups().end()) return;
  delete it->second.menu.data();
  Popups().erase(it);
}

bool QtOpenMenuBar(HWND hwnd) {
  QMenuBar* bar = QtWindowMenuBar(hwnd);
  if (!bar) return false;
  for (QAction* a : BarActions(bar)) {
    if (a->isEnabled() && a->isVisible()) {
      bar->setActiveAction(a);
      return true;
    }
  }
  return false;
}

bool QtBackend::TriggerMenuItem(HWND hwnd, UINT id) {
  QMenuBar* bar = QtWindowMenuBar(hwnd);
  if (!bar) return false;
  QAction* action = FindAction(BarActions(bar), id, 0);
  if (!action || !action->isEnabled()) return false;
  // Runs the same handler as a click, so the command takes the same way to the layer.
  action->trigger();
  return true;
}

std::vector<std::string> QtBackend::MenuSnapshot(HMENU menu) {
  std::vector<std::string> out;
  MakeItems(menu);
  auto it = Popups().find(menu);
  if (it != Popups().end() && it->second.menu) {
    Snapshot(it->second.menu->actions(), "", 0, &out);
  } else if (HWND owner = QtHost().MenuOwner(menu)) {
    if (QMenuBar* bar = QtWindowMenuBar(owner)) Snapshot(BarActions(bar), "", 0, &out);
  }
  return out;
}
