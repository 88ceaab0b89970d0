// The program's text in the user's language. The program's English is the key: the layer
// looks it up in the program's message catalogue (gettext, domain "horivan") for the
// language that LANGUAGE, LC_ALL, LC_MESSAGES or LANG names. Under the C locale, an English
// one or a language without a catalogue every text comes back as it was given, the same
// pointer.
//
// The layer itself translates what the program hands it as English: menu and dialog
// templates and strings when they are loaded, a message box's text and caption, a control's
// accessible name. Text the program builds or sets later goes through TranslateText first.
#pragma once

#include <initializer_list>
#include <string>

// The text in the user's language: UTF-8 when translated, else english itself. The result
// stays valid for the life of the program.
const char* TranslateText(const char* english);

// Marks English that is translated later, where it is shown (a table of texts, say): the
// text itself, for the catalogue's extraction to find.
constexpr const char* EnglishText(const char* english) { return english; }

// Translates format and puts the arguments in for its %s, in order, or for %1$s, %2$s... by
// number; %% is one percent sign. A place without an argument stays empty.
std::string TranslateFormat(const char* format, std::initializer_list<std::string> args);

// The language of the catalogue in use, as its header names it ("de", "pt_BR"), or empty
// when the program's English is shown.
std::string TranslationLanguage();

// The folder whose <language>/LC_MESSAGES/horivan.mo are the catalogues: ../share/locale
// beside the executable's folder when it holds one, else the build tree's.
std::string MessageCatalogueDirectory();
