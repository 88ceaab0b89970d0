// The widgets of each kind of dialog control. What the user does to them is reported to the
// layer; the layer decides what follows.
#include "platform/qt/qt_control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/qt_backend.h"

namespace {

using user::ControlType;

class ColorGrid : public QWidget {
 public:
  ColorGrid(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    user::ControlSnapshot c;
    if (!QtHost().ReadControl(hwnd_, &c)) return;
    QPainter p(this);
    for (size_t i = 0; i < c.colors.size(); ++i) {
      const QRect r = Cell(static_cast<int>(i), c);
      const COLORREF col = c.colors[i];
      p.fillRect(r, QColor(GetRValue(col), GetGValue(col), GetBValue(col)));
      p.setPen(static_cast<int>(i) == c.cursel ? Qt::black : Qt::gray);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      if (static_cast<int>(i) == c.cursel) p.drawRect(r.adjusted(-2, -2, 1, 1));
    }
    // Which grid the arrow keys act on.
    if (hasFocus()) {
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.drawRect(Shown().adjusted(0, 0, -1, -1));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    user::ControlSnapshot c;
    if (!QtHost().ReadControl(hwnd_, &c) || !QtHost().AcceptsInput(hwnd_)) return;
    for (size_t i = 0; i < c.colors.size(); ++i) {
      if (Cell(static_cast<int>(i), c).contains(e->position().toPoint())) {
        QtHost().ControlItemPicked(hwnd_, static_cast<int>(i));
        return;
      }
    }
  }

  // Arrows move the selection and pick as a click does, and Space picks the selected cell;
  // Return and Escape go on to the dialog, for its default button and Cancel.
  void keyPressEvent(QKeyEvent* e) override {
    user::ControlSnapshot c;
    const int count = QtHost().ReadControl(hwnd_, &c) ? static_cast<int>(c.colors.size()) : 0;
    if (count == 0 || !QtHost().AcceptsInput(hwnd_)) return QWidget::keyPressEvent(e);
    const int columns = std::max(1, c.columns);
    const int at = c.cursel >= 0 && c.cursel < count ? c.cursel : -1;
    // Without a selection an arrow starts on the first cell.
    int cell = at < 0 ? 0 : at;
    switch (e->key()) {
      case Qt::Key_Left:
        if (at > 0) cell = at - 1;
        break;
      case Qt::Key_Right:
        if (at >= 0 && at + 1 < count) cell = at + 1;
        break;
      case Qt::Key_Up:
        if (at >= columns) cell = at - columns;
        break;
      case Qt::Key_Down:
        if (at >= 0 && at + columns < count) cell = at + columns;
        break;
      case Qt::Key_Space:
        break;
      default:
        return QWidget::keyPressEvent(e);
    }
    QtHost().ControlItemPicked(hwnd_, cell);
  }

 private:
  // The part of the grid its dialog shows: a template may let the grid run past the edge.
  QRect Shown() const {
    const QWidget* dialog = parentWidget();
    return dialog ? rect().intersected(dialog->rect().translated(-pos())) : rect();
  }
  QRect Cell(int i, const user::ControlSnapshot& c) const {
    const int columns = std::max(1, c.columns);
    const int rows = std::max(1, (static_cast<int>(c.colors.size()) + columns - 1) / columns);
    const QRect shown = Shown();
    const int cw = shown.width() / columns, ch = shown.height() / rows;
    return QRect(shown.left() + (i % columns) * cw + 2, shown.top() + (i / columns) * ch + 2,
                 std::max(1, cw - 4), std::max(1, ch - 4));
  }
  HWND hwnd_;
};

// A list whose current row moves only by the user's click, keys or typing. Qt makes the
// first row current when the list gets the focus without one, which the layer would take
// as a pick; the window system's list keeps its selection on focus.
class PickList : public QListWidget {
 public:
  // Every entry is one line in the list's font, so Qt lays out one row rather than measure
  // each of thousands of cities.
  explicit PickList(QWidget* parent) : QListWidget(parent) { setUniformItemSizes(true); }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    // Past the item view's own handler, which makes a row current.
    QAbstractScrollArea::focusInEvent(e);  // NOLINT(bugprone-parent-virtual-call)
    viewport()->update();
  }
};

// A text clears the ground under its letters first, as the old system's static texts painted
// their background: a template's frame that a section's label sits on never runs through the
// label's text.
class TextLabel : public QLabel {
 public:
  explicit TextLabel(QWidget* parent) : QLabel(parent) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!text().isEmpty()) {
      const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
      QPainter(this).fillRect(fontMetrics().boundingRect(contentsRect(), flags, text()),
                              palette().brush(backgroundRole()));
    }
    QLabel::paintEvent(e);
  }
};

void ReportEdits(HWND hwnd, QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited,
                   [hwnd](const QString&) { QtHost().ControlTextEdited(hwnd); });
}

void ReportPicks(HWND hwnd, QListWidget* list) {
  QObject::connect(list, &QListWidget::currentRowChanged, [hwnd](int row) {
    if (row >= 0) QtHost().ControlItemPicked(hwnd, row);
  });
  // A click or Enter on the row already current changes no row; the layer decides whether
  // the pick changes anything.
  const auto picked = [hwnd, list](QListWidgetItem* item) {
    if (item) QtHost().ControlItemPicked(hwnd, list->row(item));
  };
  QObject::connect(list, &QListWidget::itemClicked, picked);
  QObject::connect(list, &QListWidget::itemActivated, picked);
}

bool IsCheckBoxKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

ControlWidgets MakeButton(HWND hwnd, DWORD style, QWidget* parent) {
  ControlWidgets v;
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
    QtHost().ControlClicked(hwnd);
    // The check state is the layer's: undo the widget's own toggle until it answers.
    Toolkit().SyncControlView(hwnd);
  });
  v.widget = v.button;
  return v;
}

ControlWidgets MakeEdit(HWND hwnd, DWORD style, QWidget* parent) {
  ControlWidgets v;
  v.edit = new QLineEdit(parent);
  v.edit->setFrame((style & WS_BORDER) != 0);
  if (style & ES_PASSWORD) v.edit->setEchoMode(QLineEdit::Password);
  v.edit->setReadOnly((style & ES_READONLY) != 0);
  ReportEdits(hwnd, v.edit);
  v.widget = v.edit;
  return v;
}

// The keys that move in a list, pressed in the edit line of a simple combo box, move in its
// list as they would with the list focused: the user walks the entries without leaving
// the name.
class ListKeys : public QObject {
 public:
  ListKeys(QLineEdit* edit, QListWidget* list) : QObject(edit), list_(list) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down && key->key() != Qt::Key_PageUp &&
        key->key() != Qt::Key_PageDown)
      return QObject::eventFilter(watched, e);
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(list_, &copy);
    return true;
  }

 private:
  QListWidget* list_;
};

// A simple combo box: an edit line above a list that is always shown.
ControlWidgets MakeSimpleCombo(HWND hwnd, QWidget* parent) {
  ControlWidgets v;
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  v.edit = new QLineEdit(box);
  v.list = new PickList(box);
  layout->addWidget(v.edit);
  layout->addWidget(v.list, 1);
  ReportEdits(hwnd, v.edit);
  ReportPicks(hwnd, v.list);
  v.edit->installEventFilter(new ListKeys(v.edit, v.list));
  v.widget = box;
  return v;
}

ControlWidgets MakeCombo(HWND hwnd, DWORD style, QWidget* parent) {
  const DWORD kind = style & CBS_TYPEMASK;
  if (kind == CBS_SIMPLE) return MakeSimpleCombo(hwnd, parent);
  ControlWidgets v;
  v.combo = new QComboBox(parent);
  v.combo->setEditable(kind == CBS_DROPDOWN);
  if (v.combo->isEditable()) {
    v.edit = v.combo->lineEdit();
    v.combo->setInsertPolicy(QComboBox::NoInsert);
    ReportEdits(hwnd, v.edit);
  }
  QObject::connect(v.combo, qOverload<int>(&QComboBox::activated), [hwnd](int row) {
    if (row >= 0) QtHost().ControlItemPicked(hwnd, row);
  });
  v.widget = v.combo;
  return v;
}

ControlWidgets MakeList(HWND hwnd, QWidget* parent) {
  ControlWidgets v;
  v.list = new PickList(parent);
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

ControlWidgets MakeStatic(DWORD style, QWidget* parent) {
  ControlWidgets v;
  const DWORD kind = style & SS_TYPEMASK;
  if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
    v.widget = MakeStaticFrame(kind, parent);
    return v;
  }
  v.label = new TextLabel(parent);
  v.label->setTextFormat(Qt::PlainText);
  v.label->setWordWrap(kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE);
  const Qt::Alignment h = kind == SS_CENTER  ? Qt::AlignHCenter
                          : kind == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft;
  v.label->setAlignment(h | Qt::AlignTop);
  v.widget = v.label;
  return v;
}
}  // namespace

ControlWidgets MakeControlWidgets(HWND hwnd, const user::NativeControl& native, QWidget* parent) {
  const DWORD style = native.style;
  ControlWidgets v;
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
  // A simple combo box's edit and list take the focus, never the box that holds them.
  if (v.list && v.edit) {
    v.edit->setFocusPolicy(v.widget->focusPolicy());
    v.list->setFocusPolicy(v.widget->focusPolicy());
    v.widget->setFocusPolicy(Qt::NoFocus);
  }
  return v;
}
