// Every dialog template of the program, opened under the desktop fonts and styles people run,
// shows each control's text whole: the text's extent in the control's font fits the rectangle
// the style leaves it inside the control (a button's contents, a combo box's field, an edit's
// contents, a check box's text beside its indicator, a label's contents), the control lies
// inside the dialog, no other control covers the text, and no frame line runs through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "clocks/clock_change.h"
#include "dialogs/city_dialogs.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_views.h"
#include "platform/translation.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

struct Font {
  const char* family;  // nullptr: the desktop's own, as the platform gives it
  int points;
};
const Font kFonts[] = {{nullptr, 0},        {"Noto Sans", 10},   {"Cantarell", 11},
                       {"DejaVu Sans", 10}, {"DejaVu Sans", 14}, {"Liberation Sans", 10}};
const char* const kStyles[] = {"Fusion", "Adwaita", "Adwaita-Dark"};

// The style option a widget paints itself with (initStyleOption is not public).
template <typename Widget, typename Option>
Option OptionOf(const Widget* widget) {
  struct Access : Widget {
    using Widget::initStyleOption;
  };
  Option option;
  (widget->*(&Access::initStyleOption))(&option);
  return option;
}

// One text a control shows and the room it has, in the dialog's client coordinates.
struct Shown {
  QString text;
  QSize size;      // the text's extent
  QRect room;      // what the style leaves for it
  bool widthKept;  // false where the text scrolls (a city box's edit line)
};

QRect InClient(const QWidget* w, const QRect& r, const QWidget* client) {
  return QRect(w->mapTo(client, r.topLeft()), r.size());
}

// A line edit keeps its text 2 pixels inside its contents across and 1 down.
QRect EditRoom(const QLineEdit* edit) {
  const auto option = OptionOf<QLineEdit, QStyleOptionFrame>(edit);
  return edit->style()
      ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
      .marginsRemoved(edit->textMargins())
      .adjusted(2, 1, -2, -1);
}

std::vector<Shown> TextsOf(QWidget* w, const QWidget* client) {
  std::vector<Shown> shown;
  const auto add = [&](const QWidget* of, const QString& text, QSize size, QRect room,
                       bool widthKept = true) {
    if (!text.isEmpty()) shown.push_back({text, size, InClient(of, room, client), widthKept});
  };
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const int flags = label->alignment() | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room = label->contentsRect();
    add(label, label->text(), label->fontMetrics().boundingRect(room, flags, label->text()).size(),
        room);
  } else if (auto* push = qobject_cast<QPushButton*>(w)) {
    const auto option = OptionOf<QPushButton, QStyleOptionButton>(push);
    add(push, push->text(), push->fontMetrics().size(Qt::TextShowMnemonic, push->text()),
        push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push));
  } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
    const auto option = OptionOf<QCheckBox, QStyleOptionButton>(box);
    add(box, box->text(), box->fontMetrics().size(Qt::TextShowMnemonic, box->text()),
        box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    const auto option = OptionOf<QRadioButton, QStyleOptionButton>(radio);
    add(radio, radio->text(), radio->fontMetrics().size(Qt::TextShowMnemonic, radio->text()),
        radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    const auto option = OptionOf<QGroupBox, QStyleOptionGroupBox>(group);
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    add(group, group->title(), group->fontMetrics().size(Qt::TextShowMnemonic, group->title()),
        label.intersected(group->rect()));
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    const auto option = OptionOf<QComboBox, QStyleOptionComboBox>(combo);
    // The current text sits a pixel inside the field on each side; every entry can be it.
    const QRect field =
        combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .adjusted(1, 0, -1, 0);
    const QFontMetrics fm = combo->fontMetrics();
    for (int i = 0; i < combo->count(); ++i) {
      add(combo, combo->itemText(i), QSize(fm.horizontalAdvance(combo->itemText(i)), fm.height()),
          field);
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    const QFontMetrics fm = edit->fontMetrics();
    add(edit, edit->text(), QSize(fm.horizontalAdvance(edit->text()), fm.height()), EditRoom(edit));
  } else if (auto* line = w->findChild<QLineEdit*>(); line && w->findChild<QListWidget*>()) {
    // A simple combo box: its edit line holds a line of text; long names scroll across.
    const QFontMetrics fm = line->fontMetrics();
    add(line, QStringLiteral("Ag"), QSize(0, fm.height()), EditRoom(line), false);
  }
  return shown;
}

// Static frames and group boxes surround other controls; everything else holds its own area.
bool Surrounds(const QWidget* w) {
  return qobject_cast<const QGroupBox*>(w) ||
         (qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w) &&
          !qobject_cast<const QAbstractScrollArea*>(w));
}

bool IsFrameBox(const QWidget* w) {
  const auto* frame = qobject_cast<const QFrame*>(w);
  return frame && !qobject_cast<const QLabel*>(w) && frame->frameShape() == QFrame::Box;
}

// Pixels of a frame's top or bottom line that show through a label's text: the label sits on
// the line (a section's title) and covers it. At a fractional ratio a line can take more than
// one row of pixels, or another row than its own would give.
int LinePixelsUnder(const QImage& shot, QRgb background, const QRect& text, const QRect& frame) {
  const qreal ratio = shot.devicePixelRatio();
  int shown = 0;
  for (const int y : {frame.top(), frame.bottom()}) {
    if (y < text.top() || y > text.bottom()) continue;
    // Whole pixels inside the text's rectangle: at a fractional ratio its edges share theirs.
    const int from = static_cast<int>(std::ceil(std::max(text.left(), frame.left() + 1) * ratio));
    const int to = static_cast<int>((std::min(text.right(), frame.right() - 1) + 1) * ratio) - 2;
    for (int row = static_cast<int>(y * ratio); row < std::ceil((y + 1) * ratio); ++row) {
      // The line's colour where no label covers it, beside the frame's corner.
      const QRgb line = shot.pixel(static_cast<int>((frame.left() + 2) * ratio), row);
      if (line == background) continue;
      for (int x = from; x <= to; ++x) shown += shot.pixel(x, row) == line;
    }
  }
  return shown;
}

std::string Describe(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
         std::to_string(r.x()) + "," + std::to_string(r.y());
}

// Every failure names the dialog, the control and its text; the caller's trace names the
// font and the style.
void ExpectTextsWhole(HWND dialog, const char* templateName) {
  QtFlushControlViews();
  QWidget* client = QtClientWidget(dialog);
  const RES_DIALOG* tmpl = FindDialogResource(templateName);
  ASSERT_TRUE(client && tmpl);
  const QList<QWidget*> widgets = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(widgets.size(), tmpl->count);  // one widget per item, in template order
  const QRect area = client->rect();
  const QImage shot = client->grab().toImage();
  const QRgb background = client->palette().color(QPalette::Window).rgb();
  std::vector<QWidget*> inView;
  for (QWidget* w : widgets) {
    if (w->isVisibleTo(client) && area.intersects(w->geometry())) inView.push_back(w);
  }
  for (int i = 0; i < tmpl->count; ++i) {
    QWidget* w = widgets[i];
    if (std::find(inView.begin(), inView.end(), w) == inView.end()) continue;
    const std::string control = std::string(templateName) + " control " +
                                std::to_string(tmpl->items[i].id) + " (" +
                                tmpl->items[i].className + ")";
    const bool isLabel = qobject_cast<QLabel*>(w) != nullptr;
    const std::vector<Shown> texts = TextsOf(w, client);
    if (!texts.empty() && !isLabel && !Surrounds(w)) {
      EXPECT_TRUE(area.contains(w->geometry()))
          << control << " reaches out of the dialog: " << Describe(w->geometry());
    }
    for (const Shown& s : texts) {
      const std::string text = control + " \"" + s.text.toStdString() + "\"";
      if (s.widthKept) {
        EXPECT_LE(s.size.width(), s.room.width())
            << text << " is cut: needs " << s.size.width() << " across, has " << Describe(s.room);
      }
      EXPECT_LE(s.size.height(), s.room.height())
          << text << " is cut: needs " << s.size.height() << " down, has " << Describe(s.room);
      // Where the text is drawn: within the dialog and under no other control.
      const QRect drawn =
          isLabel ? QStyle::alignedRect(Qt::LeftToRight, qobject_cast<QLabel*>(w)->alignment(),
                                        s.size.boundedTo(s.room.size()), s.room)
                  : s.room;
      if (isLabel) {
        EXPECT_TRUE(area.contains(drawn)) << text << " runs out of the dialog: " << Describe(drawn);
        for (const QWidget* frame : inView) {
          if (IsFrameBox(frame)) {
            EXPECT_EQ(LinePixelsUnder(shot, background, drawn, frame->geometry()), 0)
                << text << " is crossed by the frame " << Describe(frame->geometry());
          }
        }
      }
      for (const QWidget* other : inView) {
        if (other == w || Surrounds(other)) continue;
        EXPECT_FALSE(other->geometry().intersects(drawn))
            << text << " lies under " << other->metaObject()->className() << " "
            << Describe(other->geometry());
      }
    }
  }
}

// The colour grids' cells lie inside the dialog: the last column ends before its edge, where
// the row through the first cells shows the dialog's ground.
void ExpectGridsInside(HWND dialog) {
  QWidget* client = QtClientWidget(dialog);
  ASSERT_TRUE(client);
  const QImage shot = client->grab().toImage();
  const QRgb background = client->palette().color(QPalette::Window).rgb();
  const qreal ratio = shot.devicePixelRatio();
  for (const int id : {COLOR_BASIC_GRID, COLOR_CUSTOM_GRID}) {
    const QRect grid = QtControlWidget(GetDlgItem(dialog, id))->geometry();
    const int row = static_cast<int>((grid.top() + 6) * ratio);
    EXPECT_EQ(shot.pixel(shot.width() - 1, row), background) << "grid " << id << " runs out";
  }
}

BOOL PlainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) EndDialog(dialog, 1);
  return message == WM_INITDIALOG;
}

// The widest values of the city dialogs' lists and offset box.
void FillWidestRecord(ClockRecord& r) {
  SetCityAndOffset(r, "Somewhere", 0, 0);  // "-12:00"
  SetRules(r, {3, 0, 5, 1, 3, 0, 5, 1});   // MAR, Last, SUN
  r.dstStart.hour = 1;                     // "01:00"
  r.dstEnd.hour = 1;
}

// The lists' entries and the note are in the user's language (the test runs per catalogue).
void ExpectWidestShown(HWND d) {
  EXPECT_EQ(ControlText(d, 257), "-12:00");
  for (int id : {262, 268}) EXPECT_EQ(ControlText(d, id), TranslateText("MAR"));
  for (int id : {266, 270}) EXPECT_EQ(ControlText(d, id), TranslateText("Last"));
  for (int id : {267, 271}) EXPECT_EQ(ControlText(d, id), TranslateText("SUN"));
  for (int id : {272, 273}) EXPECT_EQ(ControlText(d, id), "01:00");
  // The zone note with the longest zone name of the database, in its longer wording.
  SetDlgItemText(
      d, 274,
      TranslateFormat("Set by hand: no longer follows %s", {"America/Argentina/ComodRivadavia"})
          .c_str());
}

// The note naming a zone's next change, for the longest zone name that has changes, at a
// change on a day of two digits.
void ExpectWidestChangeNoteShown(HWND d) {
  ExpectWidestShown(d);
  const char* zone = "America/North_Dakota/New_Salem";
  ZoneChange change;
  ASSERT_TRUE(NextChangeOfZone(zone, 1793750400, &change));  // 2026-11-04
  SetDlgItemText(
      d, 274,
      (std::string("Follows ") + zone + "; " + ChangeNote(change, change.at - 86400)).c_str());
}

struct Dialog {
  const char* templateName;
  int closeWith;
  std::function<void()> open;
  std::function<void(HWND)> check;
};

class DialogFit : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterResources(&appDialogResources);
    ASSERT_TRUE(QtEnsureApplication());
  }
};

TEST_F(DialogFit, EveryTemplateShowsEveryTextWholeUnderEachFontAndStyle) {
  FillWidestRecord(clockTable[LOCAL_SLOT]);
  FillWidestRecord(clockTable[1]);
  const Dialog dialogs[] = {
      {"Cities", IDCANCEL, [] { DialogBox(nullptr, "Cities", nullptr, CITYDLGBOXPROC); },
       ExpectWidestShown},
      {"Citiestoo", IDCANCEL, [] { DialogBox(nullptr, "Citiestoo", nullptr, CITYDLGBOXPROC2); },
       ExpectWidestShown},
      {"Cities", IDCANCEL, [] { DialogBox(nullptr, "Cities", nullptr, CITYDLGBOXPROC); },
       ExpectWidestChangeNoteShown},
      {"CHOOSECOLOR", IDCANCEL, [] { ChooseClockColour(nullptr, RGB(255, 0, 0)); },
       ExpectGridsInside},
      {"About", IDOK, [] { DialogBox(nullptr, "About", nullptr, DLGBOXPROC); }, nullptr},
      {"FileDlg", IDCANCEL, [] { DialogBox(nullptr, "FileDlg", nullptr, PlainProc); }, nullptr},
      {"FontDlg", IDCANCEL, [] { DialogBox(nullptr, "FontDlg", nullptr, PlainProc); }, nullptr},
  };
  const QFont desktop = QApplication::font();
  for (const char* style : kStyles) {
    ASSERT_TRUE(QStyleFactory::keys().contains(QLatin1String(style)))
        << style << " is not installed: " << QStyleFactory::keys().join(' ').toStdString();
    QApplication::setStyle(QLatin1String(style));
    for (const Font& font : kFonts) {
      QApplication::setFont(font.family ? QFont(QLatin1String(font.family), font.points) : desktop);
      const QFontInfo info(QApplication::font());
      SCOPED_TRACE(std::string(style) + ", " + info.family().toStdString() + " " +
                   std::to_string(info.pointSize()) + " points, ratio " +
                   std::to_string(qApp->devicePixelRatio()));
      if (font.family) ASSERT_EQ(info.family(), QLatin1String(font.family)) << "not installed";
      for (const Dialog& d : dialogs) {
        AutoScriptDialog(d.templateName, {AutoCall([&d](HWND dialog) {
                                            if (d.check) d.check(dialog);
                                            ExpectTextsWhole(dialog, d.templateName);
                                          }),
                                          AutoClick(d.closeWith)});
        d.open();
        EXPECT_TRUE(AutoUnfinishedDialogs().empty()) << d.templateName;
      }
    }
  }
  QApplication::setFont(desktop);
}

}  // namespace
