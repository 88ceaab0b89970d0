// WinHelp: the program's HTML help in a help window of the layer. "name.hlp" selects the
// folder "name" of the help directory: index.html is its contents page, map.txt maps
// context numbers to pages.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/toolkit_backend.h"
#include "platform/help/help_state.h"
#include "platform/translation.h"
#include "platform/win.h"

namespace {

namespace fs = std::filesystem;

std::string shownPage;
// The window help was asked from: it takes the keyboard back when the user closes help.
HWND helpOwner = nullptr;

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::vector<fs::path> HelpDirectories() {
  std::vector<fs::path> dirs;
  if (const char* env = std::getenv("HORIVAN_HELP_DIR"); env && *env) dirs.emplace_back(env);
  if (const std::string exeDir = ExecutableDirectory(); !exeDir.empty()) {
    dirs.push_back(fs::path(exeDir).parent_path() / "share" / "horivan" / "help");
  }
#ifdef HORIV_SOURCE_DATA_DIR
  dirs.push_back(fs::path(HORIV_SOURCE_DATA_DIR) / "help");
#endif
  return dirs;
}

// A catalogue's language names a folder of its own beside the English pages.
bool PlainLanguage(const std::string& language) {
  return !language.empty() && std::all_of(language.begin(), language.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '@';
  });
}

// The help folder for a help file name: its base name without extension, in lower case.
fs::path HelpFolder(LPCSTR helpFile) {
  std::string name = helpFile;
  std::replace(name.begin(), name.end(), '\\', '/');
  name = fs::path(name).stem().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (name.empty() || name == "." || name == "..") return {};
  // The pages in the user's language where they are there, else the English ones.
  const std::string language = TranslationLanguage();
  if (PlainLanguage(language)) {
    for (const fs::path& dir : HelpDirectories()) {
      if (IsFile(dir / name / language / "index.html")) return dir / name / language;
    }
  }
  for (const fs::path& dir : HelpDirectories()) {
    if (IsFile(dir / name / "index.html")) return dir / name;
  }
  return {};
}

// A page named by map.txt must be a plain file name inside the folder.
bool PlainName(const std::string& page) {
  return !page.empty() && page.find('/') == std::string::npos &&
         page.find('\\') == std::string::npos && page != "." && page != "..";
}

std::string TopicPage(const fs::path& folder, DWORD context) {
  std::ifstream map(folder / "map.txt");
  std::string line;
  while (std::getline(map, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    unsigned long number = 0;
    std::string page;
    if (!(fields >> number >> page)) continue;
    if (number == context && PlainName(page)) return page;
  }
  return {};
}

// The user closed the help window: the window help was asked from takes the keyboard back.
void HelpWindowClosed() {
  shownPage.clear();
  const HWND owner = helpOwner;
  helpOwner = nullptr;
  if (owner && IsWindow(owner)) Toolkit().ActivateWindow(owner);
}

}  // namespace

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) {
  if (command == HELP_QUIT) {
    if (!shownPage.empty() && Toolkit().Start()) Toolkit().ShowHelpPage("", "", HelpWindowClosed);
    shownPage.clear();
    helpOwner = nullptr;
    return TRUE;
  }
  if (!helpFile || IS_INTRESOURCE(helpFile) || !Toolkit().Start()) return FALSE;
  const fs::path folder = HelpFolder(helpFile);
  if (folder.empty()) return FALSE;
  std::string page;
  switch (command) {
    case HELP_CONTENTS:
      page = "index.html";
      break;
    case HELP_CONTEXT:
      page = TopicPage(folder, data);
      break;
    default:
      return FALSE;
  }
  if (page.empty() || !IsFile(folder / page)) return FALSE;
  shownPage = (folder / page).string();
  helpOwner = owner;
  Toolkit().ShowHelpPage(shownPage, TranslateText("Help"), HelpWindowClosed);
  return TRUE;
}

std::string help::ShownPage() { return shownPage; }
