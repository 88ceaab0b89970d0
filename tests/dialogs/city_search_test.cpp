// The city dialogs change only what the user changed: the focus picks nothing, typing a name
// searches the list, a typed city is taken on OK, and an offset or a name the clock cannot
// hold is refused with the dialog left open.
#include "dialogs/city_search.h"

#include <clocale>
#include <cstring>

#include "app/app_state.h"
#include "dialogs/city_dialogs.h"
#include "dialogs/city_rows.h"
#include "platform/program_text.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using Ints = std::vector<int>;

// Two of the dialogs share the template "Cities", so the procedure is what tells them apart, both
// when opening and where a test expects Add clock to behave differently.
struct Dialog {
  const char* what;
  const char* templateName;
  DLGPROC proc;
  int slot;  // the slot that OK writes
};
constexpr Dialog kChangeCity = {"Change City", "Cities", CITYDLGBOXPROC, 1};
constexpr Dialog kLocalZone = {"Local zone", "Citiestoo", CITYDLGBOXPROC2, LOCAL_SLOT};
// Slot 3 is the one a new clock gets while clockCount is 3, which is why the tests set that count
// before opening this dialog.
constexpr Dialog kAddClock = {"Add clock", "Cities", CITYDLGBOXPROC3, 3};
constexpr Dialog kAllDialogs[] = {kChangeCity, kLocalZone, kAddClock};

// The dialog is modal, so its script must be set with AutoScriptDialog before this call, and
// locals the script captures by reference stay alive while it runs. The tests expect 1 when the
// dialog was closed by OK.
int Open(const Dialog& d) { return DialogBox(nullptr, d.templateName, nullptr, d.proc); }

// The text of the highlighted entry of the city list, empty when none is, folded: the list
// holds the names in the program's encoding, whichever the file had.
std::string Highlighted(HWND d) {
  // CB_GETCURSEL gives a negative value when no entry is highlighted. Index 0 is a real entry, so
  // the test below is for less than zero.
  const LRESULT at = SendDlgItemMessage(d, 264, CB_GETCURSEL, 0, 0);
  if (at < 0) return "";
  char text[300] = "";
  SendDlgItemMessage(d, 264, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  return FoldCityName(text);
}

// Cities whose names carry accents, in UTF-8 and in an old Windows-1252 line.
constexpr const char* kAccentedList =
    "S\xC3\xA3o Paulo,-3:00,0,0,0,0,0,0,0,0\n"
    "Sydney,10:00,10,0,1,1,4,0,1,7\n"
    "Z\xC3\xBCrich,+1:00,3,0,5,1,10,0,5,1\n"
    "\xC5\x8Csaka,+9:00,0,0,0,0,0,0,0,0\n"
    "Bras\xEDlia,-3:00,0,0,0,0,0,0,0,0\n"
    "Berlin,+1:00,3,0,5,1,10,0,5,1\n"
    "Portland,-8:00,3,0,2,1,11,0,1,1\n"
    "portland,-5:00,3,0,2,1,11,0,1,1\n"
    "Rome   ,+1:00,3,0,5,1,10,0,5,1\n";

// Only trailing blanks go. The list keeps "Rome   " with its blanks, and this lets a test compare
// it with "rome".
std::string WithoutBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each test starts from the accented list unless it writes its own. With the recorder hooked in,
// the tests can read the questions and refusals the dialogs put up through AutoMessageBoxes().
class CitySearch : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCityList(kAccentedList);
    SetMessageBoxHook(AutoMessageBoxRecorder);
  }
};

// The result is UTF-8 whatever came in: the Windows-1252 bytes D7 F7 come out as C3 97 C3 B7. Text
// that is not valid UTF-8 is read as Windows-1252 as a whole, so the cut sequence F0 9F becomes
// the letters ð and Ÿ, folded to "dy".
TEST(CityNameFolding, LettersLoseCaseAndAccentsWhateverTheEncoding) {
  struct Case {
    const char* text;
    const char* folded;
  } cases[] = {
      {"S\xC3\xA3o Paulo", "sao paulo"},  // UTF-8
      {"S\xE3o Paulo", "sao paulo"},      // Windows-1252
      {"SA\xCC\x83O", "sao"},             // a combining tilde
      {"\xC5\x8Csaka", "osaka"},          // beyond Latin-1
      {"\x8Aibenik \x9E", "sibenik z"},   // Windows-1252's own letters
      {"\xC3\x86r\xC3\xB8 \xC3\x9F", "aero ss"},
      {"\xC3\x80 \xC3\xBF", "a y"},                              // the ends of Latin-1's letters
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "\xE6\x9D\xB1\xE4\xBA\xAC"},  // kept as it is
      {"\xC3\x28", "a("},                // not UTF-8: both bytes Windows-1252
      {"\xF0\x9F", "dy"},                // a sequence cut short
      {"\xD7\xF7", "\xC3\x97\xC3\xB7"},  // no letters: kept
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldCityName(c.text), c.folded) << c.text;
}

TEST_F(CitySearch, TypingHighlightsTheFirstCityItBeginsAndFillsNothing) {
  struct Case {
    const char* typed;
    const char* highlighted;
  } cases[] = {
      {"sao", "sao paulo"},
      {"S\xC3\x83O P", "sao paulo"},
      {"S\xE3o", "sao paulo"},
      {"zur", "zurich"},
      {"\xC5\x8C", "osaka"},
      {"osaka", "osaka"},
      {"brasi", "brasilia"},
      {"s", "sydney"},  // the list's first: sorted by its bytes
      {"sy", "sydney"},
      {"syx", ""},
      {"", ""},
      {"port", "portland"},
      {"rome ", "rome"},
  };
  for (const Dialog& dialog : kAllDialogs) {
    SCOPED_TRACE(dialog.what);
    clockCount = 3;
    // The stored hour is the offset plus 12, so 15 means GMT +3:00. The name is no city and the
    // values match no line of the list, so an offset or rule filled in by a search would show.
    SetCityAndOffset(clockTable[dialog.slot], "Home office", 15, 0);
    // The first four numbers are the rule for the start of summer time, the last four the one for
    // its end.
    SetRules(clockTable[dialog.slot], {4, 7, 1, 1, 10, 27, 5, 1});
    // What the dialog shows on opening is what it shows after every search.
    std::string offset;
    // Filled by the script's first step, once the dialog is open, and compared after each search.
    Ints rules;
    std::vector<AUTO_ACTION> script;
    script.push_back(AutoCall([&](HWND d) {
      offset = ControlText(d, 257);
      rules = RuleSelections(d);
    }));
    for (const Case& c : cases) {
      script.push_back(AutoType(264, c.typed));
      // The step runs later, inside Open, when this loop is over, so it keeps its own copy of the
      // case.
      script.push_back(AutoCall([&, c](HWND d) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(WithoutBlanks(Highlighted(d)), c.highlighted);
        EXPECT_EQ(ControlText(d, 264), c.typed);
        EXPECT_EQ(ControlText(d, 257), offset);
        EXPECT_EQ(RuleSelections(d), rules);
      }));
    }
    script.push_back(AutoClick(IDCANCEL));
    AutoScriptDialog(dialog.templateName, script);
    Open(dialog);
    // Searching and then cancelling must not mark the configuration as changed.
    EXPECT_EQ(configModified, 0);
  }
}

// A typed text that leads to one city takes that city's name as the list spells it, with its
// offset and rules: "sydney" becomes "Sydney" with 10 + 12 = 22 as the hour. A text without a
// single city keeps the typed name and the values set by hand. "Portland" is such a text, because
// the list also has "portland" and case does not count.
TEST_F(CitySearch, OkTakesTheHighlightedCityAndKeepsANameOfNoCity) {
  struct Case {
    const char* typed;
    const char* stored;  // Change City's name
    Ints offset;
    Ints rules;
  } cases[] = {
      {"sydney", "Sydney", {22, 0}, {10, 0, 1, 1, 4, 0, 1, 7}},
      {"Sydney  ", "Sydney", {22, 0}, {10, 0, 1, 1, 4, 0, 1, 7}},  // trailing blanks
      {"sao paulo", "S\xE3o Paulo", {9, 0}, Ints(8, 0)},           // as the list holds it
      {"S\xC3\xA3O PAULO", "S\xE3o Paulo", {9, 0}, Ints(8, 0)},
      {"ROME", "Rome   ", {13, 0}, {3, 0, 5, 1, 10, 0, 5, 1}},
      // The start of a name or of a word of it: the city highlighted is taken.
      {"Syd", "Sydney", {22, 0}, {10, 0, 1, 1, 4, 0, 1, 7}},
      {"paulo", "S\xE3o Paulo", {9, 0}, Ints(8, 0)},
      // Kept, once the user says so: a name of no city, one of two equal names.
      {"Home office", "Home office", {15, 0}, {4, 7, 1, 1, 10, 27, 5, 1}},
      {"Portland", "Portland", {15, 0}, {4, 7, 1, 1, 10, 27, 5, 1}},
  };
  for (const Dialog& dialog : kAllDialogs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(dialog.what) + " " + c.typed);
      clockCount = 3;
      configModified = 0;
      SetCityAndOffset(clockTable[dialog.slot], "Before", 15, 0);
      SetRules(clockTable[dialog.slot], {4, 7, 1, 1, 10, 27, 5, 1});
      // Offset and rules set by hand first: a city taken replaces them, any other name not.
      std::vector<AUTO_ACTION> script = {AutoType(257, "3:00")};
      const Ints hand = {4, 7, 1, 1, 10, 27, 5, 1};
      // These ids stand in the order of the eight rule numbers, start before end, so that the k-th
      // list takes the k-th number. Index and number are the same in these lists: picking index 4
      // in the first stores month 4.
      const int lists[] = {262, 263, 266, 267, 268, 269, 270, 271};
      for (size_t k = 0; k < hand.size(); ++k) script.push_back(AutoPickIndex(lists[k], hand[k]));
      script.push_back(AutoType(264, c.typed));
      script.push_back(AutoClick(IDOK));
      AutoScriptDialog(dialog.templateName, script);
      Open(dialog);
      const ClockRecord& slot = clockTable[dialog.slot];
      EXPECT_EQ(Offset(slot), c.offset);
      EXPECT_EQ(RuleBytes(slot), c.rules);
      // Local zone takes the offset and rules of the city but stores "GMT" as its name.
      EXPECT_STREQ(slot.cityName, dialog.slot == LOCAL_SLOT ? "GMT" : c.stored);
      EXPECT_EQ(configModified, 1);
    }
  }
}

// OK must not look the city up again once it was picked, or the list's values would overwrite the
// user's. Sydney's line says +10:00, hour 22 and month 10; the values set by hand, +11:00 and
// month 11, have to arrive as 23 and 11.
TEST_F(CitySearch, APickSinceTheLastEditKeepsWhatTheUserSetAfterIt) {
  // Picked, then offset and rule changed by hand: OK stores the hand's values.
  AutoScriptDialog("Cities", {AutoType(264, "syd"), AutoPick(264, "Sydney"),
                              AutoType(257, "+11:00"), AutoPickIndex(262, 11), AutoClick(IDOK)});
  Open(kChangeCity);
  EXPECT_STREQ(clockTable[1].cityName, "Sydney");
  EXPECT_EQ(Offset(clockTable[1]), (Ints{23, 0}));
  EXPECT_EQ(clockTable[1].dstStart.month, 11);

  // Opened on a city of the list and OK without a touch: the clock's own values stay.
  SetCityAndOffset(clockTable[1], "Berlin", 14, 0);
  // These values differ on purpose from Berlin's line, which has +1:00 (hour 13) and 0 for both
  // days. A lookup on OK would turn 14 into 13 and the 29 and 25 into 0.
  SetRules(clockTable[1], {3, 29, 5, 1, 10, 25, 5, 1});
  AutoScriptDialog("Cities", {AutoClick(IDOK)});
  Open(kChangeCity);
  EXPECT_EQ(Offset(clockTable[1]), (Ints{14, 0}));
  EXPECT_EQ(RuleBytes(clockTable[1]), (Ints{3, 29, 5, 1, 10, 25, 5, 1}));
}

// On opening, the whole name has to match, apart from case, accents, encoding and trailing blanks:
// "Rome" finds "Rome   ", but "Syd" finds nothing, although typing it would. The highlight alone
// changes neither the offset nor the rules, and OK stores the name byte for byte as it was.
TEST_F(CitySearch, OpeningHighlightsTheClocksCityWithoutPickingIt) {
  struct Case {
    const char* name;
    const char* highlighted;
  } cases[] = {
      {"Sydney", "sydney"}, {"Z\xC3\xBCrich", "zurich"},
      {"Rome", "rome   "},  {"Syd", ""},  // the start of a city is no city
      {"Portland", ""},                   // two cities of that name: neither
      {"Home office", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCityAndOffset(clockTable[1], c.name, 15, 0);
    SetRules(clockTable[1], {4, 7, 1, 1, 10, 27, 5, 1});
    AutoScriptDialog("Cities", {AutoCall([&c](HWND d) {
                                  EXPECT_EQ(Highlighted(d), c.highlighted);
                                  EXPECT_EQ(ControlText(d, 264), c.name);
                                  EXPECT_EQ(ControlText(d, 257), " 3:00");
                                  EXPECT_EQ(RuleSelections(d), (Ints{4, 7, 1, 1, 10, 27, 5, 1}));
                                }),
                                AutoClick(IDOK)});
    Open(kChangeCity);
    EXPECT_STREQ(clockTable[1].cityName, c.name);
    EXPECT_EQ(Offset(clockTable[1]), (Ints{15, 0}));
  }
  // The other two open on "Local" and "New", which name no city.
  for (const Dialog& dialog : {kLocalZone, kAddClock}) {
    AutoScriptDialog(dialog.templateName, {AutoCall([](HWND d) { EXPECT_EQ(Highlighted(d), ""); }),
                                           AutoClick(IDCANCEL)});
    Open(dialog);
  }
}

// Two equal names at the top of the list are as ambiguous as anywhere else in it.
TEST_F(CitySearch, TwoEqualNamesFirstInTheListNameNoCity) {
  // The first two names differ only in case and trailing blanks, so they count as equal, and they
  // stand at indexes 0 and 1. Neither may be highlighted or taken, so OK keeps the typed spelling
  // and the clock's own offset and rules.
  WriteCityList(
      "Aberdeen,+0:00,3,0,5,1,10,0,5,1\n"
      "aberdeen  ,-5:00,0,0,0,0,0,0,0,0\n"
      "Berlin,+1:00,3,0,5,1,10,0,5,1\n");
  SetCityAndOffset(clockTable[1], "Aberdeen", 15, 0);
  SetRules(clockTable[1], {4, 7, 1, 1, 10, 27, 5, 1});
  AutoScriptDialog("Cities", {AutoCall([](HWND d) { EXPECT_EQ(Highlighted(d), ""); }),
                              AutoType(264, "ABERDEEN"), AutoClick(IDOK)});
  Open(kChangeCity);
  EXPECT_STREQ(clockTable[1].cityName, "ABERDEEN");
  EXPECT_EQ(Offset(clockTable[1]), (Ints{15, 0}));
  EXPECT_EQ(RuleBytes(clockTable[1]), (Ints{4, 7, 1, 1, 10, 27, 5, 1}));
}

// Every control of a dialog given the focus in tab order, and back, as Tab and Shift+Tab do.
void FocusEveryControl(HWND d) {
  // The list covers the city box, the offset box, the eight rule lists, the two hour controls and
  // both buttons. A control added to the templates has to be added here to be covered.
  const int ids[] = {264, 262, 263, 266, 267, 272, IDOK, IDCANCEL, 257, 268, 269, 270, 271, 273};
  for (int id : ids) SetFocus(GetDlgItem(d, id));
  // The index is a signed int because the loop ends by going below zero, which an unsigned size
  // never does.
  for (int k = static_cast<int>(std::size(ids)) - 1; k >= 0; --k) SetFocus(GetDlgItem(d, ids[k]));
  // Messages still waiting after the focus moves are handled here, so their effects are in place
  // before the next step compares the controls.
  AutoPumpMessages();
}

TEST_F(CitySearch, FocusChangesLeaveEveryControlAsItWas) {
  for (const Dialog& dialog : kAllDialogs) {
    SCOPED_TRACE(dialog.what);
    clockCount = 3;
    configModified = 0;
    SetCityAndOffset(clockTable[dialog.slot], "London", 12, 0);
    SetRules(clockTable[dialog.slot], {3, 0, 5, 1, 10, 0, 5, 1});
    // SetRules carries only the eight rule numbers, so the switch hours are set apart; two
    // different values would show a mix-up of start and end.
    clockTable[dialog.slot].dstStart.hour = 1;
    clockTable[dialog.slot].dstEnd.hour = 2;
    const ClockRecord before = clockTable[dialog.slot];
    std::vector<std::string> shown;
    AutoScriptDialog(dialog.templateName,
                     {AutoCall([&shown](HWND d) {
                        // The texts are read before and after the focus round with the ids in the
                        // same order, and the highlighted city goes last, since it can change
                        // without the box's text changing.
                        for (int id : {264, 257, 262, 263, 266, 267, 268, 269, 270, 271, 272, 273})
                          shown.push_back(ControlText(d, id));
                        shown.push_back(Highlighted(d));
                      }),
                      AutoCall(FocusEveryControl), AutoCall([&shown](HWND d) {
                        std::vector<std::string> now;
                        for (int id : {264, 257, 262, 263, 266, 267, 268, 269, 270, 271, 272, 273})
                          now.push_back(ControlText(d, id));
                        now.push_back(Highlighted(d));
                        EXPECT_EQ(now, shown);
                      }),
                      AutoClick(IDOK)});
    Open(dialog);
    // Add clock opens on values of its own and not on those of the slot it will write, so there is
    // nothing in the slot to compare with.
    if (dialog.proc != CITYDLGBOXPROC3) {
      const ClockRecord& after = clockTable[dialog.slot];
      EXPECT_EQ(Offset(after), Offset(before));
      EXPECT_EQ(RuleBytes(after), RuleBytes(before));
      EXPECT_EQ(Hours(after), Hours(before));
    }
  }
}

// Some refused texts would pass if they were cut to a smaller number: 65541 is 65536 + 5 and would
// become 5 in 16 bits, and the 300 of "5:300" would become 44 in 8 bits. Others lie just beyond
// the range, such as "14:01" and "-12:30", or are incomplete, such as "5:" and ":30".
TEST_F(CitySearch, AnOffsetOutsideTheAcceptedFormsIsRefusedAndTheDialogStaysOpen) {
  const char* refused[] = {
      "25:99",
      "99999999",
      "abc",
      "",
      "   ",
      "24:00",
      "+15",
      "-13",
      "-12:30",
      "14:01",
      "5:60",
      "65541",
      "5abc",
      "1:2:3:4",
      "--5",
      "+-5",
      "5:",
      ":30",
      "123",
      "5:300",
      "1:00                x",  // past what the box's text is read up to
  };
  for (const Dialog& dialog : kAllDialogs) {
    for (const char* text : refused) {
      SCOPED_TRACE(std::string(dialog.what) + " \"" + text + "\"");
      clockCount = 3;
      configModified = 0;
      // The script expects exactly one box, so those of the previous round have to go first.
      AutoClearMessageBoxes();
      ClockRecord before[CLOCK_SLOTS];
      // The whole table is kept, not just the dialog's slot, so a refused OK that writes into any
      // other clock is noticed too.
      memcpy(before, clockTable, sizeof before);
      // The first OK is refused and the next step looks at the dialog while it is still open; a
      // valid offset and a second OK then close it. "Atlantis" is no city, so no lookup replaces
      // the typed offset. The single box also shows that the offset is checked before the question
      // about the unknown name is asked.
      AutoScriptDialog(
          dialog.templateName,
          {AutoType(264, "Atlantis"), AutoType(257, text), AutoClick(IDOK), AutoCall([&](HWND d) {
             ASSERT_EQ(AutoMessageBoxes().size(), 1u);
             const std::string& message = AutoMessageBoxes()[0].text;
             // The refusal has to show the user accepted forms, one with minutes and one with
             // hours alone.
             EXPECT_NE(message.find("\"-5:30\""), std::string::npos) << message;
             EXPECT_NE(message.find("\"+9\""), std::string::npos) << message;
             EXPECT_EQ(GetFocus(), GetDlgItem(d, 257));
             EXPECT_EQ(memcmp(before, clockTable, sizeof before), 0);
             EXPECT_EQ(configModified, 0);
             EXPECT_EQ(ControlText(d, 257), text);
           }),
           AutoType(257, "-5:30"), AutoClick(IDOK)});
      EXPECT_EQ(Open(dialog), 1);
      // -5:30 is stored as 12:00 less 5:30, which is 6:30.
      EXPECT_EQ(Offset(clockTable[dialog.slot]), (Ints{6, 30}));
      EXPECT_EQ(clockCount, dialog.proc == CITYDLGBOXPROC3 ? 4 : 3);
    }
  }
}

// The boxes that refused a name as too long (a name of no city is also asked about).
int TooLongMessages() {
  int count = 0;
  // The comparison adds 1 for each box with the words and 0 for any other.
  for (const AUTO_MESSAGEBOX& box : AutoMessageBoxes())
    count += box.text.find("too long") != std::string::npos;
  return count;
}

// The limit is 39 bytes, not characters. Nineteen two-byte letters make 38 bytes, so one more "a"
// fits, while a twentieth such letter makes 40 and is refused whole.
TEST_F(CitySearch, ANameTooLongForTheClockIsRefusedNeverCut) {
  std::string macrons;
  for (int i = 0; i < 19; ++i) macrons += "\xC5\x8C";  // 38 bytes
  struct Case {
    std::string name;
    bool fits;
  } cases[] = {
      {std::string(39, 'L'), true},
      {std::string(40, 'L'), false},
      {std::string(99, 'L'), false},
      {std::string(150, 'L'), false},
      {macrons, true},
      {macrons + "\xC5\x8C", false},  // 40 bytes
      {macrons + "a", true},
  };
  // Local zone is left out here because it does not store the typed name; it is checked at the end
  // of the test.
  for (const Dialog& dialog : {kChangeCity, kAddClock}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(dialog.what) + " " + std::to_string(c.name.size()));
      clockCount = 3;
      configModified = 0;
      AutoClearMessageBoxes();
      SetCityAndOffset(clockTable[dialog.slot], "Before", 15, 0);
      std::vector<AUTO_ACTION> script = {AutoType(264, c.name.c_str()), AutoClick(IDOK)};
      if (!c.fits) {
        // One box at this point means that a name too long is refused at once, without the
        // question about a name of no city.
        script.push_back(AutoCall([dialog](HWND d) {
          ASSERT_EQ(AutoMessageBoxes().size(), 1u);
          EXPECT_NE(AutoMessageBoxes()[0].text.find("too long"), std::string::npos);
          EXPECT_EQ(GetFocus(), GetDlgItem(d, 264));
          EXPECT_STREQ(clockTable[dialog.slot].cityName, "Before");
          EXPECT_EQ(clockCount, 3);
          EXPECT_EQ(configModified, 0);
        }));
        // "Short" is no city either, so its OK brings up a question as well. That is why the total
        // below counts only the boxes that say "too long".
        script.push_back(AutoType(264, "Short"));
        script.push_back(AutoClick(IDOK));
      }
      AutoScriptDialog(dialog.templateName, script);
      EXPECT_EQ(Open(dialog), 1);
      EXPECT_EQ(std::string(clockTable[dialog.slot].cityName), c.fits ? c.name : "Short");
      EXPECT_EQ(TooLongMessages(), c.fits ? 0 : 1);
    }
  }
  // Local zone stores "GMT" whatever the box holds.
  AutoClearMessageBoxes();
  AutoScriptDialog("Citiestoo", {AutoType(264, std::string(60, 'L').c_str()), AutoClick(IDOK)});
  Open(kLocalZone);
  EXPECT_STREQ(clockTable[0].cityName, "GMT");
  EXPECT_EQ(TooLongMessages(), 0);
}

TEST_F(CitySearch, ANameLongerThanTheBoxReadsStaysWholeWhileTheSearchRuns) {
  // This makes 150 characters, more than a clock could take as a name. The search may find nothing
  // for it, but it must not write a cut text back into the box, and shorter texts typed afterwards
  // must find cities again.
  const std::string longName = "B" + std::string(149, 'x');
  AutoScriptDialog(
      "Cities", {AutoType(264, "B"), AutoType(264, longName.c_str()), AutoCall([&longName](HWND d) {
                   EXPECT_EQ(Highlighted(d), "");
                   EXPECT_EQ(ControlText(d, 264), longName);
                 }),
                 AutoType(264, "Bx"), AutoType(264, "Be"), AutoCall([](HWND d) {
                   EXPECT_EQ(Highlighted(d), "berlin");
                   EXPECT_EQ(ControlText(d, 264), "Be");
                 }),
                 AutoClick(IDCANCEL)});
  Open(kChangeCity);
}

using Names = std::vector<std::string>;

// The entries of the city list in order, folded: their own texts (the names), or the texts
// the list shows for them.
Names ListedNames(HWND d) {
  Names names;
  // The count is that of the filtered list, so after typing the result holds only the cities that
  // matched.
  const LRESULT count = SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    char text[300] = "";
    SendDlgItemMessage(d, 264, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
    names.push_back(FoldCityName(text));
  }
  return names;
}
// These texts are not folded, so a comparison also covers case, accents and the bytes of the
// separator.
Names ShownRows(HWND d) {
  Names rows;
  const LRESULT count = SendDlgItemMessage(d, 264, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    char text[300] = "";
    GetListItemShownText(GetDlgItem(d, 264), i, text, sizeof text);
    rows.push_back(text);
  }
  return rows;
}

// A match may begin at any word of the name, but not inside one, and blanks at the front or
// doubled do not count. All cases run in one open dialog, so the empty text at the end also shows
// that a list filtered down to nothing becomes whole again.
TEST_F(CitySearch, TypingFiltersTheListToTheCitiesAWordOfWhoseNameBeginsWithIt) {
  struct Case {
    const char* typed;
    Names listed;  // best first
  } cases[] = {
      {"sao p", {"sao paulo"}},
      {"ZURICH", {"zurich"}},
      {"  s\xC3\xA3o   PAU", {"sao paulo"}},
      {"port", {"portland", "portland"}},
      // The start of the name first, then of a later word, the list's order among equals.
      {"paulo", {"paulo afonso", "afonso paulo", "sao paulo"}},
      {"b", {"berlin", "brasilia"}},
      {"aulo", {}},  // inside a word
      {"syx", {}},
      {"",
       {"afonso paulo", "berlin", "brasilia", "paulo afonso", "portland", "portland", "rome   ",
        "sydney", "sao paulo", "zurich", "osaka"}},
  };
  // The two added cities give "paulo" a match at the start of a name and one at a later word.
  // "Paulo Afonso" must come first although "Afonso Paulo" sorts before it.
  WriteCityList(std::string(kAccentedList) + "Paulo Afonso,-3:00,0,0,0,0,0,0,0,0\n" +
                "Afonso Paulo,-3:00,0,0,0,0,0,0,0,0\n");
  std::vector<AUTO_ACTION> script;
  for (const Case& c : cases) {
    script.push_back(AutoType(264, c.typed));
    script.push_back(AutoCall([&c](HWND d) {
      SCOPED_TRACE(c.typed);
      EXPECT_EQ(ListedNames(d), c.listed);
      EXPECT_EQ(ControlText(d, 264), c.typed);
      // The best is highlighted, not picked.
      EXPECT_EQ(Highlighted(d), c.listed.empty() || c.typed[0] == '\0' ? "" : c.listed[0]);
      EXPECT_EQ(ControlText(d, 257), " 3:00");
    }));
  }
  script.push_back(AutoClick(IDCANCEL));
  AutoScriptDialog("Cities", script);
  // The steps above run only inside Open, so setting the clock here is early enough. Its hour 15
  // is the " 3:00" that each step expects to find unchanged.
  SetCityAndOffset(clockTable[1], "Home office", 15, 0);
  Open(kChangeCity);
}

TEST_F(CitySearch, EachEntryShowsWhereTheCityLiesAndItsDifferenceToTheLocalClock) {
  SetCityAndOffset(clockTable[LOCAL_SLOT], "GMT", 13, 0);  // local time is GMT +1:00
  WriteCityList(
      "Berlin,+1:00,0,0,0,0,0,0,0,0\nKolkata,+5:30,0,0,0,0,0,0,0,0\n"
      "Portland (Oregon),-8:00,0,0,0,0,0,0,0,0\nSt. John's,-3:30,0,0,0,0,0,0,0,0\n");
  AutoScriptDialog(
      "Cities",
      {AutoCall([](HWND d) {
         // The difference is the city's offset less the local +1:00: Kolkata has 5:30 - 1:00 =
         // 4:30 ahead, Portland -8:00 - 1:00 = 9 hours behind. Parts that are zero are left out,
         // and no difference at all reads "same time".
         EXPECT_EQ(ShownRows(d), (Names{"Berlin \xB7 same time", "Kolkata \xB7 4 h 30 min ahead",
                                        "Portland (Oregon) \xB7 9 h behind",
                                        "St. John's \xB7 4 h 30 min behind"}));
         // The entries' own texts stay the names the clock takes.
         EXPECT_EQ(ListedNames(d), (Names{"berlin", "kolkata", "portland (oregon)", "st. john's"}));
       }),
       AutoPick(264, "Kolkata"),
       AutoCall([](HWND d) { EXPECT_EQ(ControlText(d, 264), "Kolkata"); }), AutoClick(IDOK)});
  Open(kChangeCity);
  EXPECT_STREQ(clockTable[1].cityName, "Kolkata");

  struct Case {
    const char* shown;
    const char* state;
    const char* country;
    int minutes;
    const char* row;
  } cases[] = {
      {"Berlin", "", "Germany", 0, "Berlin \xB7 Germany \xB7 same time"},
      {"Kolkata", "West Bengal", "India", 270,
       "Kolkata (West Bengal) \xB7 India \xB7 4 h 30 min ahead"},
      // A state or a country the name gives in brackets is not said twice.
      {"Portland (Oregon)", "Oregon", "United States", -540,
       "Portland (Oregon) \xB7 United States \xB7 9 h behind"},
      {"Aberdeen (United Kingdom)", "Scotland", "United Kingdom", 1,
       "Aberdeen (United Kingdom) (Scotland) \xB7 1 min ahead"},
      {"\xC5\x8Csaka", "", "Japan", 480, "\xC5\x8Csaka \xC2\xB7 Japan \xC2\xB7 8 h ahead"},
  };
  // The minutes are signed, ahead being positive: 270 reads "4 h 30 min ahead" and -540 reads "9 h
  // behind". A row keeps to one encoding: Windows-1252 has no Ō, so Ōsaka's row is UTF-8 and its
  // separator takes the two bytes C2 B7 instead of B7.
  for (const Case& c : cases) {
    EXPECT_EQ(CityRowText(c.shown, c.state, c.country, c.minutes), c.row) << c.shown;
  }
}

// Enter works like OK on a partly typed name: "sao p" leads to one highlighted city, so its full
// name, offset and rules are stored and no question is asked.
TEST_F(CitySearch, EnterTakesTheHighlightedCityWithItsOffsetAndRules) {
  for (const Dialog& dialog : kAllDialogs) {
    SCOPED_TRACE(dialog.what);
    clockCount = 3;
    AutoClearMessageBoxes();
    SetCityAndOffset(clockTable[dialog.slot], "Before", 15, 0);
    AutoScriptDialog(dialog.templateName, {AutoType(264, "sao p"), AutoKey(VK_RETURN)});
    EXPECT_EQ(Open(dialog), 1);
    const ClockRecord& slot = clockTable[dialog.slot];
    EXPECT_STREQ(slot.cityName, dialog.slot == LOCAL_SLOT ? "GMT" : "S\xE3o Paulo");
    EXPECT_EQ(Offset(slot), (Ints{9, 0}));
    EXPECT_EQ(RuleBytes(slot), Ints(8, 0));
    EXPECT_TRUE(AutoMessageBoxes().empty());
  }
  // The arrows of the list moved the highlight: Enter takes that city.
  AutoScriptDialog("Cities", {AutoType(264, "port"), AutoPickIndex(264, 1), AutoKey(VK_RETURN)});
  Open(kChangeCity);
  EXPECT_STREQ(clockTable[1].cityName, "portland");
  // The two Portlands differ in their offsets: hour 7 is the -5:00 of the second entry, while the
  // first would have given 4. Choosing an entry settles what the typed name alone leaves open.
  EXPECT_EQ(Offset(clockTable[1]), (Ints{7, 0}));
}

// The question repeats the offset that will be kept in full form, so "+3" is shown as +3:00 and
// "0" as +0:00. Its wording depends on whether the name fits no city or several.
TEST_F(CitySearch, ANameOfNoCityIsKeptOnlyOnceTheUserSaysSo) {
  struct Case {
    const char* offset;
    const char* typed;
    const char* said;
  } cases[] = {
      {"-5:30", "Atlantis", "No city of that name: the clock keeps GMT -5:30 as shown"},
      {"+3", "Home", "No city of that name: the clock keeps GMT +3:00 as shown"},
      {"0", "Portland",
       "Several cities have that name: pick one in the list, or the clock keeps GMT +0:00 "
       "as shown"},
  };
  for (const Dialog& dialog : kAllDialogs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(dialog.what) + " " + c.typed);
      clockCount = 3;
      configModified = 0;
      AutoClearMessageBoxes();
      SetCityAndOffset(clockTable[dialog.slot], "Before", 15, 0);
      ClockRecord before[CLOCK_SLOTS];
      memcpy(before, clockTable, sizeof before);
      // Only the first question is answered with Cancel. The second OK asks again and is let
      // through, which makes the two boxes counted after Open.
      AutoQueueMessageBoxAnswer(IDCANCEL);
      AutoScriptDialog(dialog.templateName,
                       {AutoType(257, c.offset), AutoType(264, c.typed), AutoKey(VK_RETURN),
                        AutoCall([&](HWND d) {
                          // Cancel: the dialog stays open with nothing stored.
                          ASSERT_EQ(AutoMessageBoxes().size(), 1u);
                          EXPECT_EQ(AutoMessageBoxes()[0].text, c.said);
                          EXPECT_EQ(AutoMessageBoxes()[0].flags & MB_TYPEMASK, MB_OKCANCEL);
                          // After Cancel no clock may have changed, and the focus goes back to the
                          // name so that the user can correct it.
                          EXPECT_EQ(memcmp(before, clockTable, sizeof before), 0);
                          EXPECT_EQ(configModified, 0);
                          EXPECT_EQ(GetFocus(), GetDlgItem(d, 264));
                          EXPECT_EQ(ControlText(d, 264), c.typed);
                        }),
                        AutoClick(IDOK)});
      EXPECT_EQ(Open(dialog), 1);
      EXPECT_EQ(AutoMessageBoxes().size(), 2u);
      EXPECT_STREQ(clockTable[dialog.slot].cityName, dialog.slot == LOCAL_SLOT ? "GMT" : c.typed);
      EXPECT_EQ(configModified, 1);
      EXPECT_EQ(clockCount, dialog.proc == CITYDLGBOXPROC3 ? 4 : 3);
    }
  }
  // Opened and left alone, Change City asks nothing; Add clock's "New" names no city.
  AutoClearMessageBoxes();
  // Clock 1 still has the name "Portland" from the loop above, which two cities share. No question
  // comes even so, because the user did not edit the name.
  AutoScriptDialog("Cities", {AutoKey(VK_RETURN)});
  Open(kChangeCity);
  EXPECT_TRUE(AutoMessageBoxes().empty());
  AutoScriptDialog("Cities", {AutoKey(VK_RETURN)});
  Open(kAddClock);
  ASSERT_EQ(AutoMessageBoxes().size(), 1u);
  EXPECT_EQ(AutoMessageBoxes()[0].text, "No city of that name: the clock keeps GMT +0:00 as shown");
}

TEST_F(CitySearch, TheNameOpensSelectedSoTypingReplacesIt) {
  for (const Dialog& dialog : kAllDialogs) {
    SCOPED_TRACE(dialog.what);
    SetCityAndOffset(clockTable[dialog.slot], "Z\xC3\xBCrich", 13, 0);
    AutoScriptDialog(dialog.templateName,
                     {AutoCall([](HWND d) {
                        const std::string name = ControlText(d, 264);
                        // The result packs the start of the selection into the low word and its
                        // end into the high word, so 0 and the length of the text mean that all of
                        // it is selected.
                        const LRESULT selection = SendDlgItemMessage(d, 264, CB_GETEDITSEL, 0, 0);
                        EXPECT_EQ(LOWORD(selection), 0);
                        // The selection counts characters, not bytes: "Zürich" is 7 bytes in UTF-8
                        // but 6 characters, so the name is decoded before it is measured.
                        EXPECT_EQ(HIWORD(selection), ProgramTextDecode(name).size()) << name;
                      }),
                      AutoType(264, "s"), AutoCall([](HWND d) {
                        // Start and end are both 1: the typed "s" replaced the whole name, the
                        // caret stands behind it, and the search has not added selected text to
                        // complete the word.
                        EXPECT_EQ(SendDlgItemMessage(d, 264, CB_GETEDITSEL, 0, 0), MAKELONG(1, 1));
                      }),
                      AutoClick(IDCANCEL)});
    Open(dialog);
  }
}

TEST_F(CitySearch, TheListFollowsTheCollationOfTheUsersLocale) {
  const Names list = {"Szolnok",      "Zug",    "Z\xFCrich", "S\xE3o Paulo",
                      "\xC5ngelholm", "Aachen", "sydney",    "Berlin"};
  // Without a usable collation the bytes decide, with ASCII case ignored: "sydney" comes before
  // "Szolnok" since y is less than z, and "São Paulo" after both since E3 is greater than either.
  // Å, the byte C5, comes after Z.
  const Names bytes = {"Aachen",       "Berlin", "sydney",    "Szolnok",
                       "S\xE3o Paulo", "Zug",    "Z\xFCrich", "\xC5ngelholm"};
  struct Case {
    const char* locale;
    Names order;
  } cases[] = {
      {"de_DE.UTF-8",
       {"Aachen", "\xC5ngelholm", "Berlin", "S\xE3o Paulo", "sydney", "Szolnok", "Zug",
        "Z\xFCrich"}},
      {"C", bytes},  // case aside, as the city box sorts
      {"POSIX", bytes},
      {"C.UTF-8", bytes},
      {"xx_NOWHERE.UTF-8", bytes},
  };
  for (const Case& c : cases) {
    std::vector<CityRow> rows;
    for (const std::string& name : list) rows.push_back(MakeCityRow(name, name, "", "", 0, 0));
    // A locale that is not installed must give the byte order too, and not fail.
    SortCityRows(rows, c.locale);
    Names order;
    for (const CityRow& row : rows) order.push_back(row.shown);
    EXPECT_EQ(order, c.order) << c.locale;
  }
  // The dialog sorts under LC_COLLATE.
  if (getenv("LC_ALL") != nullptr) GTEST_SKIP() << "LC_ALL overrides LC_COLLATE";
  setenv("LC_COLLATE", "de_DE.UTF-8", 1);
  WriteCityList("Z\xC3\xBCrich,+1:00\nZug,+1:00\nAachen,+1:00\n\xC3\x84gypten,+2:00\n");
  AutoScriptDialog("Cities",
                   {AutoCall([](HWND d) {
                      // Under German rules Ä sorts with A, so Ägypten comes second; by its bytes
                      // it would be last.
                      EXPECT_EQ(ListedNames(d), (Names{"aachen", "agypten", "zug", "zurich"}));
                    }),
                    AutoClick(IDCANCEL)});
  Open(kChangeCity);
  // The environment outlasts the test, and the tests that follow expect their lists in byte order.
  unsetenv("LC_COLLATE");
}

TEST_F(CitySearch, UnderAGermanLocaleTheListShowsAndFindsTheGermanNamesAndTheEnglishOnes) {
  ASSERT_NE(setlocale(LC_MESSAGES, "de_DE.UTF-8"), nullptr) << "LOCPATH holds no de_DE";
  WriteCityList(
      "Tokyo,+9:00,0,0,0,0,0,0,0,0,0,0,Asia/Tokyo\r\t35.6895\t139.6917\t\tJapan\n"
      "Toronto,-5:00,3,0,2,1,11,0,1,1,2,2,America/Toronto\n"
      "Vienna,+1:00,3,0,5,1,10,0,5,1,2,3,Europe/Vienna\n");
  // Toronto is left out of this table on purpose: it has to stay in the list under its English
  // name, next to the translated ones.
  WriteFile(dir_ + "/cityname-de.tab", "Tokyo\tTokio\nVienna\tWien\n");
  SetCityAndOffset(clockTable[LOCAL_SLOT], "GMT", 12, 0);
  // Both spellings must lead to the same entry, shown as "Tokio", and to the same stored name,
  // though the second is the English one.
  for (const char* typed : {"Tokio", "tokyo"}) {
    SCOPED_TRACE(typed);
    clockCount = 3;
    AutoScriptDialog("Cities", {AutoType(264, "to"), AutoCall([](HWND d) {
                                  // "to" begins Tokio and Toronto; Vienna is filtered out.
                                  EXPECT_EQ(ListedNames(d), (Names{"tokio", "toronto"}));
                                  // The difference in the program's German words as well.
                                  EXPECT_EQ(ShownRows(d)[0], "Tokio \xB7 Japan \xB7 9 Std. voraus");
                                }),
                                AutoType(264, typed),
                                AutoCall([](HWND d) { EXPECT_EQ(Highlighted(d), "tokio"); }),
                                AutoKey(VK_RETURN)});
    Open(kAddClock);
    // The name the user took, the English line's offset, rules and zone.
    EXPECT_STREQ(clockTable[3].cityName, "Tokio");
    // Tokyo's +9:00 is stored as 9 + 12 = 21, read from the line with the English name.
    EXPECT_EQ(Offset(clockTable[3]), (Ints{21, 0}));
    const char* zone = ClockZoneName(3, clockTable[3]);
    // A clock may have no zone, which comes back as null; the empty string then makes the
    // comparison fail instead of reading through null.
    EXPECT_STREQ(zone ? zone : "", "Asia/Tokyo");
  }
  // A clock keeps the name it has: opened on "Vienna", OK stores "Vienna".
  SetCityAndOffset(clockTable[1], "Vienna", 13, 0);
  AutoScriptDialog("Cities", {AutoCall([](HWND d) { EXPECT_EQ(ControlText(d, 264), "Vienna"); }),
                              AutoClick(IDOK)});
  Open(kChangeCity);
  // The list offers this city as "Wien", but a name the user did not touch is not translated on
  // OK.
  EXPECT_STREQ(clockTable[1].cityName, "Vienna");
  // Both the locale and the table would carry over: later tests that look for English names or
  // words would find German ones.
  setlocale(LC_MESSAGES, "C");
  unlink((dir_ + "/cityname-de.tab").c_str());
}

// Add clock and Change City are built from the same template, so the caption has to be set for the
// one dialog. Change City is opened again at the end to show that the other caption does not stick
// to the template.
TEST_F(CitySearch, AddClockHasACaptionOfItsOwn) {
  struct Case {
    Dialog dialog;
    const char* caption;
  } cases[] = {{kChangeCity, "WORLD CITIES"},
               {kLocalZone, "Select Local Time Zone"},
               {kAddClock, "Add Clock"},
               {kChangeCity, "WORLD CITIES"}};
  for (const Case& c : cases) {
    AutoScriptDialog(c.dialog.templateName, {AutoCall([&c](HWND d) {
                                               char caption[64] = "";
                                               GetWindowText(d, caption, sizeof caption);
                                               EXPECT_STREQ(caption, c.caption);
                                             }),
                                             AutoClick(IDCANCEL)});
    Open(c.dialog);
  }
}

}  // namespace
