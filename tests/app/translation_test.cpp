// The program in the user's language. Run once in the C locale and once per catalogue
// (LANGUAGE, see CMakeLists.txt): every menu keeps its shortcut keys and gives each item a
// letter of its own, and so does every dialog; under German the menus, a dialog, a message
// box, the help and what a screen reader hears are German.
#include "platform/translation.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/clock_announce.h"
#include "clocks/clock_change.h"
#include "platform/calendar.h"
#include "resources/resources.h"
#include "tests/app/app_fixture.h"

namespace {

using TranslationTest = AppTest;

std::string MenuText(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

std::string Title(const std::string& text) { return text.substr(0, text.find('\t')); }
std::string Keys(const std::string& text) {
  const size_t tab = text.find('\t');
  return tab == std::string::npos ? "" : text.substr(tab);
}

// The letters marked with '&' in a title ("&&" is a plain ampersand).
std::vector<std::string> Mnemonics(const std::string& title) {
  std::vector<std::string> letters;
  for (size_t i = 0; i + 1 < title.size(); ++i) {
    if (title[i] != '&') continue;
    if (title[i + 1] == '&') {
      ++i;
      continue;
    }
    std::string letter(1, title[i + 1]);
    // A letter beyond ASCII is its whole UTF-8 sequence.
    for (size_t j = i + 2; j < title.size() && (title[j] & 0xC0) == 0x80; ++j) letter += title[j];
    if (letter.size() == 1) letter[0] = static_cast<char>(std::tolower(letter[0]));
    letters.push_back(letter);
  }
  return letters;
}

// Within one menu no two items of a catalogue share a letter (the program's English has
// always given two items of the Options menu, and two colour items, the same one).
void ExpectLettersUnique(HMENU menu, const std::string& where) {
  if (std::getenv("LANGUAGE") == nullptr) return;
  std::set<std::string> seen;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    for (const std::string& letter : Mnemonics(Title(MenuText(menu, i)))) {
      EXPECT_TRUE(seen.insert(letter).second)
          << where << ": \"" << MenuText(menu, i) << "\" repeats the letter " << letter;
    }
  }
}

// Walks the bar in the resource's order (each popup's items follow its title): each item
// keeps the English one's letter count and shortcut keys, and the letters of every menu
// differ.
void ExpectMenuLikeResource(HMENU menu, const RES_MENUITEM* items, int count, int* next,
                            const std::string& where) {
  ExpectLettersUnique(menu, where);
  for (int i = 0; i < GetMenuItemCount(menu) && *next < count; ++i) {
    const RES_MENUITEM& item = items[(*next)++];
    if (!item.text) continue;
    std::string english = item.text;
    if (english[0] == '\b') english.erase(0, 1);
    const std::string shown = MenuText(menu, i);
    EXPECT_EQ(Mnemonics(Title(shown)).size(), Mnemonics(Title(english)).size())
        << where << ": \"" << shown << "\" for \"" << english << "\"";
    EXPECT_EQ(Keys(shown), Keys(english)) << where << ": \"" << shown << "\"";
    if (HMENU popup = GetSubMenu(menu, i)) {
      ExpectMenuLikeResource(popup, items, count, next, where + " > " + shown);
    }
  }
}

TEST_F(TranslationTest, EveryMenuKeepsItsKeysAndGivesEachItemALetterOfItsOwn) {
  StartOnFourClocks();
  const RES_MENU* menu = FindMenuResource("TEVARO");
  ASSERT_NE(menu, nullptr);
  int next = 0;
  ExpectMenuLikeResource(GetMenu(mainWindow), menu->items, menu->count, &next, "menu bar");
  EXPECT_EQ(next, menu->count);
  // The colour items a selected clock's face puts in, analog then digital.
  for (int slot : {1, 2}) {
    ClickCell(slot);
    HMENU colours = GetSubMenu(GetSubMenu(GetMenu(mainWindow), 2), 0);
    ExpectLettersUnique(colours, "colours of clock " + std::to_string(slot));
    for (int i = 0; i < GetMenuItemCount(colours); ++i) {
      EXPECT_EQ(Mnemonics(MenuText(colours, i)).size(), 1u) << MenuText(colours, i);
    }
  }
}

// Within each dialog the controls a user sees have letters of their own, as the template's
// English has.
TEST(TranslatedDialogs, TheControlsInViewKeepDistinctLetters) {
  RegisterProgramResources();
  for (const char* name : {"Cities", "Citiestoo", "CHOOSECOLOR", "About", "FileDlg", "FontDlg"}) {
    const RES_DIALOG* dialog = FindDialogResource(name);
    ASSERT_NE(dialog, nullptr) << name;
    std::set<std::string> seen;
    for (int i = 0; i < dialog->count; ++i) {
      const RES_DLGITEM& item = dialog->items[i];
      if (!item.text || item.x >= dialog->cx || item.y >= dialog->cy) continue;
      const std::string shown = TranslateText(item.text);
      EXPECT_EQ(Mnemonics(shown).size(), Mnemonics(item.text).size()) << name << ": " << shown;
      for (const std::string& letter : Mnemonics(shown)) {
        EXPECT_TRUE(seen.insert(letter).second)
            << name << ": \"" << shown << "\" repeats " << letter;
      }
    }
  }
}

bool UnderGerman() {
  const char* language = std::getenv("LANGUAGE");
  return language != nullptr && std::string(language) == "de";
}

TEST_F(TranslationTest, UnderGermanTheMenusDialogsBoxesAndSpokenClocksAreGerman) {
  if (!UnderGerman()) GTEST_SKIP() << "runs under LANGUAGE=de";
  StartOnFourClocks();
  HMENU bar = GetMenu(mainWindow);
  EXPECT_EQ(MenuText(bar, 0), "&Datei");
  EXPECT_EQ(MenuText(GetSubMenu(bar, 0), 0), "&Neu\tCtrl+N");
  EXPECT_EQ(MenuText(GetSubMenu(bar, 2), 2), "Stadt und &Sommerzeit ändern\tEnter");
  EXPECT_EQ(MenuText(bar, 3), "&Hilfe");

  ClickCell(1);
  std::string caption, offsetLabel, cancel, march, monthName;
  AutoScriptDialog("Cities", {AutoCall([&](HWND dialog) {
                                char text[128] = {};
                                GetWindowText(dialog, text, sizeof text);
                                caption = text;
                                GetDlgItemText(dialog, IDCANCEL, text, sizeof text);
                                cancel = text;
                                SendDlgItemMessage(dialog, 262, CB_GETLBTEXT, 3,
                                                   reinterpret_cast<LPARAM>(text));
                                march = text;
                              }),
                              AutoClick(IDCANCEL)});
  Command(CMD_CHANGE_CITY);
  EXPECT_EQ(caption, "STÄDTE DER WELT");
  EXPECT_EQ(cancel, "ABBRECHEN");
  EXPECT_EQ(march, "MÄR");

  clockCount = MAX_CLOCKS;
  Command(CMD_EDIT_ADD);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            "Auf dieser Anzeigefläche sind nur 50 Uhren erlaubt! Mit Datei|Neu erhalten Sie eine "
            "weitere Anzeigefläche!");

  // The help opens on its German contents page.
  Command(CMD_HELP_CONTENTS);
  const std::string page = AutoHelpPage();
  EXPECT_NE(page.find("/de/index.html"), std::string::npos) << page;
  std::ifstream file(page);
  std::stringstream html;
  html << file.rdbuf();
  EXPECT_NE(html.str().find("<h2>Inhalt</h2>"), std::string::npos) << html.str();

  // Three hours ahead of the local clock: the reader hears German words.
  ClockRecord ahead = clockTable[LOCAL_SLOT];
  ahead.timeValue += 3 * 3600 + 30 * 60;
  EXPECT_EQ(ClockDifference(ahead, clockTable[LOCAL_SLOT]), "3 Std. 30 Min. voraus");

  // A coming change, in the words and in the zone note.
  const ZoneChange spring = {calendar::SecondsFromCivil(2027, 3, 28, 1, 0, 0), 0, 3600};
  EXPECT_EQ(ChangeNotice(spring),
            "Die Uhren werden am Sonntag, 28. M\u00E4rz um 01:00 um 1 Stunde vorgestellt");
  EXPECT_EQ(ChangeNotice({spring.at, 3600, 0}),
            "Die Uhren werden am Sonntag, 28. M\u00E4rz um 02:00 um 1 Stunde zur\u00FCckgestellt");
  EXPECT_EQ(ChangeNote(spring, spring.at - 86400), "+1 Std. am 28. M\u00E4rz um 01:00");
}

// Under the C locale every text is the program's English, the very pointer handed in.
TEST_F(TranslationTest, TheCLocaleKeepsTheEnglish) {
  if (std::getenv("LANGUAGE") != nullptr) GTEST_SKIP() << "runs without LANGUAGE";
  const char* english = "Too Many Clocks Started!";
  EXPECT_EQ(TranslateText(english), english);
  EXPECT_EQ(TranslateFormat("Follows %s from the time-zone database", {"Europe/Paris"}),
            "Follows Europe/Paris from the time-zone database");
}

}  // namespace
