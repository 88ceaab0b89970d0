// horiv-resource-pot: the English texts of the program's resource tables as a gettext
// template, for the catalogues in po/. Menu titles without their shortcut keys, dialog
// captions and the texts of the controls a dialog shows, the string table.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "resources/resources.h"

namespace {

// Each text once, with where it is used for the translator.
using Texts = std::map<std::string, std::set<std::string>>;

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool HasLetter(const std::string& text) {
  for (const unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

void Add(Texts* texts, const std::string& text, const std::string& where) {
  if (HasLetter(text)) (*texts)[text].insert(where);
}

void AddTable(Texts* texts, const RESOURCE_TABLE& table) {
  for (int m = 0; m < table.menuCount; ++m) {
    const RES_MENU& menu = table.menus[m];
    for (int i = 0; i < menu.count; ++i) {
      if (!menu.items[i].text) continue;
      std::string text = menu.items[i].text;
      if (!text.empty() && text[0] == '\b') text.erase(0, 1);
      Add(texts, text.substr(0, text.find('\t')), std::string("menu ") + menu.name);
    }
  }
  for (int d = 0; d < table.dialogCount; ++d) {
    const RES_DIALOG& dialog = table.dialogs[d];
    const std::string where = std::string("dialog ") + dialog.name;
    if (dialog.caption) Add(texts, dialog.caption, where + " caption");
    // Controls placed beyond the dialog's edges are never seen.
    for (int i = 0; i < dialog.count; ++i) {
      const RES_DLGITEM& item = dialog.items[i];
      if (item.text && item.x < dialog.cx && item.y < dialog.cy) Add(texts, item.text, where);
    }
  }
  for (int s = 0; s < table.stringCount; ++s) {
    const RES_STRING& string = table.strings[s];
    if (string.text) Add(texts, string.text, "string " + std::to_string(string.id));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: horiv-resource-pot OUT.pot\n");
    return 2;
  }
  Texts texts;
  for (const RESOURCE_TABLE* table :
       {&menuResources, &appDialogResources, &cityDialogResources, &stringResources}) {
    AddTable(&texts, *table);
  }
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "horiv-resource-pot: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
  for (const auto& [text, uses] : texts) {
    std::string where;
    for (const std::string& use : uses) where += (where.empty() ? "" : ", ") + use;
    std::fprintf(out, "\n#. %s\nmsgid %s\nmsgstr \"\"\n", where.c_str(), Quoted(text).c_str());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
