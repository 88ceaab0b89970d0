// The widgets of dialog controls. They show the layer's control state (synchronised when
// the layer changes it) and report what the user does; the layer decides what follows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/qt_views.h"

namespace {

using user::ControlType;

struct View {
  HWND dialog = nullptr;
  QPointer<QWidget> widget;     // goes with its dialog's widget
  QLineEdit* edit = nullptr;    // edits and the edit field of combo boxes
  QComboBox* combo = nullptr;   // drop-down combo boxes
  QListWidget* list = nullptr;  // list boxes and simple combo boxes
  QAbstractButton* button = nullptr;
  QLabel* label = nullptr;
  QGroupBox* group = nullptr;
  uint64_t shownRevision = ~uint64_t{0};  // of the layer's entries the widget lists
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

QFont DialogFont(const char* face, int points) {
  QFont font;
  if (face && *face) {
    font.setFamily(QString::fromLatin1(face));
    font.setPixelSize(PixelsForPoints(points > 0 ? points : 8));
  } else {
    // The system font: a bold sans face of 10 points.
    font.setFamily(QStringLiteral("System"));
    font.setPixelSize(PixelsForPoints(10));
    font.setBold(true);
  }
  return font;
}

QString Latin1(const std::string& s) { return QString::fromLatin1(s.c_str()); }

class ColorGrid : public QWidget {
 public:
  ColorGrid(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    user::ControlSnapshot c;
    if (!user::ReadControl(hwnd_, &c)) return;
    QPainter p(this);
    for (size_t i = 0; i < c.colors.size(); ++i) {
      const QRect r = Cell(static_cast<int>(i), c);
      const COLORREF col = c.colors[i];
      p.fillRect(r, QColor(GetRValue(col), GetGValue(col), GetBValue(col)));
      p.setPen(static_cast<int>(i) == c.cursel ? Qt::black : Qt::gray);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      if (static_cast<int>(i) == c.cursel) p.drawRect(r.adjusted(-2, -2, 1, 1));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    user::ControlSnapshot c;
    if (!user::ReadControl(hwnd_, &c) || !user::AcceptsInput(hwnd_)) return;
    for (size_t i = 0; i < c.colors.size(); ++i) {
      if (Cell(static_cast<int>(i), c).contains(e->position().toPoint())) {
        user::ControlItemPicked(hwnd_, static_cast<int>(i));
        return;
      }
    }
  }

 private:
  QRect Cell(int i, const user::ControlSnapshot& c) const {
    const int columns = std::max(1, c.columns);
    const int rows = std::max(1, (static_cast<int>(c.colors.size()) + columns - 1) / columns);
    const int cw = width() / columns, ch = height() / rows;
    return QRect((i % columns) * cw + 2, (i / columns) * ch + 2, std::max(1, cw - 4),
                 std::max(1, ch - 4));
  }
  HWND hwnd_;
};

void ReportEdits(HWND hwnd, QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited,
                   [hwnd](const QString&) { user::ControlTextEdited(hwnd); });
}

void ReportPicks(HWND hwnd, QListWidget* list) {
  QObject::connect(list, &QListWidget::currentRowChanged, [hwnd](int row) {
    if (row >= 0) user::ControlItemPicked(hwnd, row);
  });
}

bool IsCheckBoxKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

View MakeButton(HWND hwnd, DWORD style, QWidget* parent) {
  View v;
  const DWORD kind = style & BS_TYPEMASK;
  if (kind == BS_GROUPBOX) {
    v.group = new QGroupBox(parent);
    v.widget = v.group;
    return v;
  }
  if (IsCheckBoxKind(kind)) {
    auto* box = new QCheckBox(parent);
    box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
    if (style & BS_LEFTTEXT) box->setLayoutDirection(Qt::RightToLeft);
    v.button = box;
  } else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
    auto* radio = new QRadioButton(parent);
    radio->setAutoExclusive(false);
    if (style & BS_LEFTTEXT) radio->setLayoutDirection(Qt::RightToLeft);
    v.button = radio;
  } else {
    auto* push = new QPushButton(parent);
    push->setAutoDefault(false);
    push->setDefault(kind == BS_DEFPUSHBUTTON);
    v.button = push;
  }
  QObject::connect(v.button, &QAbstractButton::clicked, [hwnd] {
    user::ControlClicked(hwnd);
    // The check state is the layer's: undo the widget's own toggle until it answers.
    QtSyncControlView(hwnd);
  });
  v.widget = v.button;
  return v;
}

View MakeEdit(HWND hwnd, DWORD style, QWidget* parent) {
  View v;
  v.edit = new QLineEdit(parent);
  v.edit->setFrame((style & WS_BORDER) != 0);
  if (style & ES_PASSWORD) v.edit->setEchoMode(QLineEdit::Password);
  v.edit->setReadOnly((style & ES_READONLY) != 0);
  ReportEdits(hwnd, v.edit);
  v.widget = v.edit;
  return v;
}

// A simple combo box: an edit line above a list that is always shown.
View MakeSimpleCombo(HWND hwnd, QWidget* parent) {
  View v;
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  v.edit = new QLineEdit(box);
  v.list = new QListWidget(box);
  layout->addWidget(v.edit);
  layout->addWidget(v.list, 1);
  ReportEdits(hwnd, v.edit);
  ReportPicks(hwnd, v.list);
  v.widget = box;
  return v;
}

View MakeCombo(HWND hwnd, DWORD style, QWidget* parent) {
  const DWORD kind = style & CBS_TYPEMASK;
  if (kind == CBS_SIMPLE) return MakeSimpleCombo(hwnd, parent);
  View v;
  v.combo = new QComboBox(parent);
  v.combo->setEditable(kind == CBS_DROPDOWN);
  if (v.combo->isEditable()) {
    v.edit = v.combo->lineEdit();
    v.combo->setInsertPolicy(QComboBox::NoInsert);
    ReportEdits(hwnd, v.edit);
  }
  QObject::connect(v.combo, qOverload<int>(&QComboBox::activated), [hwnd](int row) {
    if (row >= 0) user::ControlItemPicked(hwnd, row);
  });
  v.widget = v.combo;
  return v;
}

View MakeList(HWND hwnd, QWidget* parent) {
  View v;
  v.list = new QListWidget(parent);
  ReportPicks(hwnd, v.list);
  v.widget = v.list;
  return v;
}

// The filled and framed rectangles of black, grey or white.
QWidget* MakeStaticFrame(DWORD kind, QWidget* parent) {
  auto* frame = new QFrame(parent);
  const bool isFrame = kind >= SS_BLACKFRAME;
  frame->setFrameShape(isFrame ? QFrame::Box : QFrame::NoFrame);
  const QColor colour = (kind == SS_BLACKRECT || kind == SS_BLACKFRAME) ? Qt::black
                        : (kind == SS_GRAYRECT || kind == SS_GRAYFRAME) ? Qt::gray
                                                                        : Qt::white;
  QPalette pal = frame->palette();
  pal.setColor(QPalette::WindowText, colour);
  if (!isFrame) {
    pal.setColor(QPalette::Window, colour);
    frame->setAutoFillBackground(true);
  }
  frame->setPalette(pal);
  return frame;
}

View MakeStatic(DWORD style, QWidget* parent) {
  View v;
  const DWORD kind = style & SS_TYPEMASK;
  if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
    v.widget = MakeStaticFrame(kind, parent);
    return v;
  }
  v.label = new QLabel(parent);
  v.label->setTextFormat(Qt::PlainText);
  v.label->setWordWrap(kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE);
  const Qt::Alignment h = kind == SS_CENTER  ? Qt::AlignHCenter
                          : kind == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft;
  v.label->setAlignment(h | Qt::AlignTop);
  v.widget = v.label;
  return v;
}

View MakeView(HWND hwnd, const user::NativeControl& native, QWidget* parent) {
  const DWORD style = native.style;
  View v;
  switch (native.type) {
    case ControlType::kButton:
      v = MakeButton(hwnd, style, parent);
      break;
    case ControlType::kEdit:
      v = MakeEdit(hwnd, style, parent);
      break;
    case ControlType::kCombo:
      v = MakeCombo(hwnd, style, parent);
      break;
    case ControlType::kList:
      v = MakeList(hwnd, parent);
      break;
    case ControlType::kColorGrid:
      v.widget = new ColorGrid(hwnd, parent);
      break;
    case ControlType::kStatic:
      v = MakeStatic(style, parent);
      break;
  }
  v.widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (native.type == ControlType::kStatic) v.widget->setFocusPolicy(Qt::NoFocus);
  return v;
}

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

void Sync(HWND hwnd) {
  auto it = Views().find(hwnd);
  user::ControlSnapshot c;
  if (it == Views().end() || !user::ReadControl(hwnd, &c)) return;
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
  v.widget->setVisible(c.visible);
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
  if (v.group) v.group->setTitle(ShownText(c));
  if (v.label) v.label->setText(ShownText(c));
  if (v.list || v.combo) {
    // The whole list in one go, however many entries were added since the last flush.
    if (v.shownRevision != c.itemsRevision) {
      QStringList items;
      user::ForEachControlItem(hwnd, [&items](const std::string& text) { items << Latin1(text); });
      if (v.list) {
        const QSignalBlocker block(v.list);
        v.list->clear();
        v.list->addItems(items);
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
    v.edit->setMaxLength(std::min(c.limit, 32767));
    if (v.edit->text() != Latin1(c.text)) v.edit->setText(Latin1(c.text));
  }
  if (c.type == ControlType::kColorGrid) v.widget->update();
}

}  // namespace

void QtFlushControlViews() {
  std::set<HWND> dirty;
  dirty.swap(Dirty());
  for (HWND h : dirty) Sync(h);
}

QWidget* QtControlWidget(HWND control) {
  auto it = Views().find(control);
  return it == Views().end() ? nullptr : it->second.widget.data();
}

std::string QtBackend::ControlText(HWND control) {
  auto it = Views().find(control);
  if (it == Views().end() || !it->second.widget || !it->second.edit) return {};
  return it->second.edit->text().toLatin1().toStdString();
}

// The user moves the focus with the mouse or Tab: the layer's focus follows.
static void TrackFocus() {
  static bool connected = false;
  if (connected) return;
  connected = true;
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    for (auto& [hwnd, view] : Views()) {
      if (now && view.widget && (view.widget == now || view.widget->isAncestorOf(now))) {
        user::FocusMoved(hwnd);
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
  View v = MakeView(hwnd, native, parent);
  v.dialog = native.dialog;
  v.widget->setFont(DialogFont(native.fontFace.c_str(), native.fontPoints));
  Views()[hwnd] = v;
  Sync(hwnd);
}

void QtSyncControlView(HWND control) {
  if (Views().count(control)) Dirty().insert(control);
}

void QtBackend::SyncControlView(HWND control) { QtSyncControlView(control); }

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
