// The widgets of dialog controls show the layer's control state: a change marks the control,
// and the marked ones are brought up to date before the loop next waits.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <map>
#include <set>

#include "platform/qt/qt_accessible.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_control_widgets.h"
#include "platform/qt/qt_program_text.h"
#include "platform/qt/qt_tab_order.h"
#include "platform/qt/qt_title_font.h"
#include "platform/qt/qt_views.h"

namespace {

using user::ControlType;

struct View : ControlWidgets {
  HWND dialog = nullptr;
  uint64_t shownRevision = ~uint64_t{0};  // of the layer's entries the widget lists
  uint64_t shownSelection = 0;            // of the edit selection the program set last
  QRect shown;  // where the dialog shows it; empty for a control placed outside the dialog
};

std::map<HWND, View>& Views() {
  static std::map<HWND, View> views;
  return views;
}

std::set<HWND>& Dirty() {
  static std::set<HWND> dirty;
  return dirty;
}

// Point sizes at 96 pixels per inch, rounded as MulDiv does.
int PixelsForPoints(int points) { return (points * 96 + 36) / 72; }

// The system font and the faces the old system's dialogs were written in stand for the
// interface font of the desktop, at the desktop's size.
bool IsInterfaceFace(const char* face) {
  if (!face || !*face) return true;
  for (const char* name : {"System", "MS Sans Serif", "Helv"}) {
    if (QString::fromLatin1(face).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

QFont DialogFont(const char* face, int points) {
  if (IsInterfaceFace(face)) return QApplication::font();
  QFont font(QtFromProgramText(face));
  font.setPixelSize(PixelsForPoints(points > 0 ? points : 8));
  return font;
}

QString Latin1(const std::string& s) { return QtFromProgramText(s); }

// Labels show '&' as the mnemonic of the control after them, as a button does.
QString ShownText(const user::ControlSnapshot& c) {
  QString text = Latin1(c.text);
  if (c.style & SS_NOPREFIX && c.type == ControlType::kStatic) return text;
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      if (text[i + 1] == '&') out += '&';
      ++i;
      out += text[i];
      continue;
    }
    out += text[i];
  }
  return out;
}

// An edit, list or combo box is named by the label before it, its parts with it.
void NameByLabel(HWND hwnd, const View& v) {
  if (!v.edit && !v.list && !v.combo) return;
  const QString name = Latin1(QtHost().AccessibleLabelOf(hwnd));
  for (QWidget* w : {v.widget.data(), static_cast<QWidget*>(v.edit), static_cast<QWidget*>(v.list),
                     static_cast<QWidget*>(v.combo)}) {
    if (w && w->accessibleName() != name) w->setAccessibleName(name);
  }
}

void Sync(HWND hwnd) {
  auto it = Views().find(hwnd);
  user::ControlSnapshot c;
  if (it == Views().end() || !QtHost().ReadControl(hwnd, &c)) return;
  View& v = it->second;
  if (!v.widget) {
    Views().erase(it);
    return;
  }
  const QSignalBlocker blockWidget(v.widget);
  int height = c.height;
  if (v.combo) height = std::min(height, v.combo->sizeHint().height());
  v.widget->setGeometry(c.x, c.y, c.width, height);
  v.widget->setEnabled(c.enabled);
  // A template may park a control beyond the dialog's edges for the program's own use: the
  // user can never see it, so it takes no focus and is not read out.
  RECT client{};
  GetClientRect(v.dialog, &client);
  const QRect area(client.left, client.top, client.right - client.left, client.bottom - client.top);
  v.shown = c.visible ? QRect(c.x, c.y, c.width, height).intersected(area) : QRect();
  v.widget->setVisible(c.visible && !v.shown.isEmpty());
  QtSetAccessiblyUnseen(v.widget, v.shown.isEmpty() && c.visible);
  if (v.button) {
    const QSignalBlocker block(v.button);
    v.button->setText(Latin1(c.text));
    if (auto* box = qobject_cast<QCheckBox*>(v.button)) {
      box->setCheckState(c.check == BST_CHECKED         ? Qt::Checked
                         : c.check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
    } else if (v.button->isCheckable()) {
      v.button->setChecked(c.check == BST_CHECKED);
    }
  }
  if (v.group) {
    v.group->setTitle(ShownText(c));
    const QFont holding = QtFontHoldingText(v.group->font(), v.group->title());
    if (holding != v.group->font()) v.group->setFont(holding);
  }
  if (v.label) v.label->setText(ShownText(c));
  if (v.list || v.combo) {
    // The whole list in one go, however many entries were added since the last flush.
    if (v.shownRevision != c.itemsRevision) {
      QStringList items;
      QtHost().ForEachControlItem(hwnd,
                                  [&items](const std::string& text) { items << Latin1(text); });
      if (v.list) {
        const QSignalBlocker block(v.list);
        v.list->clear();
        v.list->addItems(items);
        // A list narrower than its entries shows each one whole under the pointer.
        for (int row = 0; row < v.list->count(); ++row) v.list->item(row)->setToolTip(items[row]);
      } else {
        const QSignalBlocker block(v.combo);
        v.combo->clear();
        v.combo->addItems(items);
      }
      v.shownRevision = c.itemsRevision;
    }
    if (v.list) {
      const QSignalBlocker block(v.list);
      v.list->setCurrentRow(c.cursel);
    } else {
      const QSignalBlocker block(v.combo);
      v.combo->setCurrentIndex(c.cursel);
    }
  }
  if (v.edit) {
    const QSignalBlocker block(v.edit);
    // Setting the length sets the text again, which drops the selection.
    const int maxLength = std::min(c.limit, 32767);
    if (v.edit->maxLength() != maxLength) v.edit->setMaxLength(maxLength);
    if (v.edit->text() != Latin1(c.text)) v.edit->setText(Latin1(c.text));
    if (v.shownSelection != c.selRevision) {
      v.edit->setSelection(c.selStart, c.selEnd - c.selStart);
      v.shownSelection = c.selRevision;
    }
  }
  if (c.type == ControlType::kColorGrid) v.widget->update();
  NameByLabel(hwnd, v);
}

// The focus widgets of a control, in the order Tab visits them.
std::vector<QWidget*> FieldsOf(const View& v) {
  std::vector<QWidget*> fields;
  for (QWidget* w : {v.widget.data(), static_cast<QWidget*>(v.edit), static_cast<QWidget*>(v.list),
                     static_cast<QWidget*>(v.combo)}) {
    if (w && (w->focusPolicy() & Qt::TabFocus) &&
        std::find(fields.begin(), fields.end(), w) == fields.end())
      fields.push_back(w);
  }
  return fields;
}

void ChainTabOrder(HWND dialog) {
  std::vector<TabStop> stops;
  for (const auto& [hwnd, v] : Views()) {
    if (v.dialog != dialog || !v.widget || v.shown.isEmpty()) continue;
    // Labels and frames take no focus but keep their sections together.
    stops.push_back({v.shown, FieldsOf(v)});
  }
  QtChainTabOrder(stops);
}

// A control may be named by labels the template lists after it, so names wait for the flush.
void NameControls(HWND dialog) {
  for (const auto& [hwnd, v] : Views()) {
    if (v.dialog == dialog && v.widget) NameByLabel(hwnd, v);
  }
}

}  // namespace

void QtFlushControlViews() {
  std::set<HWND> dirty;
  dirty.swap(Dirty());
  std::set<HWND> dialogs;
  for (HWND h : dirty) {
    Sync(h);
    auto it = Views().find(h);
    if (it != Views().end()) dialogs.insert(it->second.dialog);
  }
  for (HWND dialog : dialogs) {
    ChainTabOrder(dialog);
    NameControls(dialog);
  }
}

const ControlWidgets* QtControlWidgetsOf(HWND control) {
  auto it = Views().find(control);
  return it == Views().end() ? nullptr : &it->second;
}

QWidget* QtControlWidget(HWND control) {
  auto it = Views().find(control);
  return it == Views().end() ? nullptr : it->second.widget.data();
}

std::string QtBackend::ControlText(HWND control) {
  auto it = Views().find(control);
  if (it == Views().end() || !it->second.widget || !it->second.edit) return {};
  return QtToProgramText(it->second.edit->text());
}

// The user moves the focus with the mouse or Tab: the layer's focus follows.
static void TrackFocus() {
  static bool connected = false;
  if (connected) return;
  connected = true;
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    for (auto& [hwnd, view] : Views()) {
      if (now && view.widget && (view.widget == now || view.widget->isAncestorOf(now))) {
        QtHost().FocusMoved(hwnd);
        return;
      }
    }
  });
}

void QtBackend::CreateControlView(HWND hwnd, const user::NativeControl& native) {
  if (Views().count(hwnd)) return;
  TrackFocus();
  QWidget* parent = QtClientWidget(native.dialog);
  if (!parent) return;
  View v;
  static_cast<ControlWidgets&>(v) = MakeControlWidgets(hwnd, native, parent);
  v.dialog = native.dialog;
  // Interface faces follow the desktop's font as the dialog inherits it.
  if (!IsInterfaceFace(native.fontFace.c_str()))
    v.widget->setFont(DialogFont(native.fontFace.c_str(), native.fontPoints));
  Views()[hwnd] = v;
  Sync(hwnd);
}

void QtBackend::SyncControlView(HWND control) {
  if (Views().count(control)) Dirty().insert(control);
}

void QtBackend::FocusView(HWND hwnd) {
  if (QWidget* widget = QtControlWidget(hwnd)) {
    View& v = Views()[hwnd];
    (v.edit ? static_cast<QWidget*>(v.edit) : widget)->setFocus();
  } else if (QWidget* client = QtClientWidget(hwnd)) {
    client->setFocus();
  }
}

void QtForgetControlViews(HWND dialog) {
  for (auto it = Views().begin(); it != Views().end();) {
    if (!IsWindow(it->first) || it->second.dialog == dialog) {
      Dirty().erase(it->first);
      it = Views().erase(it);
    } else {
      ++it;
    }
  }
}

void QtBackend::DialogBaseUnits(const char* face, int points, int* baseX, int* baseY) {
  if (!QtEnsureApplication()) return;
  const QFontMetrics fm(DialogFont(face, points));
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The average width of the 52 letters, rounded, as Windows takes it.
  *baseX = (fm.horizontalAdvance(kLetters) / 26 + 1) / 2;
  *baseY = fm.height();
}
