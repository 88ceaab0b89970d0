// GetOpenFileName and GetSaveFileName: the initial name or pattern, the filter pairs, the
// initial directory, the checks of the flags, the default extension, and the structure
// written back on OK. The dialog is the desktop's own where it offers one, else the toolkit's
// widget dialog, in open or save mode; either gives back a path that the checks here take as
// typed. Scripts act on the same state, with the toolkit's dialog.
#include <fnmatch.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/commdlg/commdlg_state.h"
#include "platform/translation.h"
#include "platform/user/dialog_host.h"

namespace commdlg {

namespace fs = std::filesystem;

namespace {

constexpr int kNameEdit = 1152;
constexpr int kFileList = 1120;
constexpr int kDirList = 1121;

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string Slashes(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// A name that is missing as typed may exist in another case (DOS names ignore case).
fs::path MatchCase(const fs::path& p) {
  if (Exists(p)) return p;
  std::error_code ec;
  fs::path found;
  int matches = 0;
  for (const auto& entry : fs::directory_iterator(p.parent_path(), ec)) {
    if (strcasecmp(entry.path().filename().c_str(), p.filename().c_str()) == 0) {
      found = entry.path();
      ++matches;
    }
  }
  return matches == 1 ? found : p;
}

struct FileSession {
  OPENFILENAME* ofn = nullptr;
  std::string caption;
  std::string dir;
  std::string pattern = "*.*";
  // The description of the filter pair in force; none once a typed pattern replaced it.
  std::string description;
  std::string text;
  int toolkitDialog = 0;
  bool done = false;
  bool ok = false;
  fs::path chosen;
};

std::vector<std::string> Listing(const FileSession& s, bool directories) {
  std::vector<std::string> names;
  std::error_code ec;
  if (directories) names.push_back("..");
  for (const auto& entry : fs::directory_iterator(s.dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsDir(entry.path()) != directories) continue;
    if (!directories) {
      bool match = false;
      size_t start = 0;
      while (start <= s.pattern.size()) {
        size_t end = s.pattern.find(';', start);
        if (end == std::string::npos) end = s.pattern.size();
        const std::string one = s.pattern.substr(start, end - start);
        if (!one.empty() && fnmatch(one.c_str(), name.c_str(), FNM_CASEFOLD) == 0) match = true;
        start = end + 1;
      }
      if (!match) continue;
    }
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Warn(const FileSession& s, const std::string& text) {
  MessageBox(s.ofn->hwndOwner, text.c_str(), s.caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

void ShowAgain(FileSession& s) {
  if (s.toolkitDialog) {
    Toolkit().FileDialogShow(s.toolkitDialog, s.dir, ShownFilter(s.description, s.pattern), s.text);
  }
}

// OK with the text of the name field, as the standard dialog takes it: a pattern changes
// the list, a directory is entered, a file is checked against the flags.
void Accept(FileSession& s, const std::string& typed) {
  std::string t = Slashes(typed);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  if (t.empty()) return;
  fs::path full = fs::path(t).is_absolute() ? fs::path(t) : fs::path(s.dir) / t;
  full = full.lexically_normal();
  if (HasWildcard(full.filename().string())) {
    if (IsDir(full.parent_path())) s.dir = full.parent_path().string();
    s.pattern = full.filename().string();
    s.description.clear();
    s.text = s.pattern;
    ShowAgain(s);
    return;
  }
  if (IsDir(full)) {
    s.dir = full.string();
    s.text = s.pattern;
    ShowAgain(s);
    return;
  }
  const DWORD flags = s.ofn->Flags;
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsDir(full.parent_path())) {
    Warn(s, t + "\nPath does not exist.\nPlease verify the correct path was given.");
    ShowAgain(s);
    return;
  }
  // The extension comes first, so that the checks below look at the file that is written.
  if (s.ofn->lpstrDefExt && *s.ofn->lpstrDefExt && !full.has_extension()) {
    full += std::string(".") + s.ofn->lpstrDefExt;
  }
  full = MatchCase(full);
  if ((flags & OFN_FILEMUSTEXIST) && !Exists(full)) {
    Warn(s, TranslateFormat("%s\nFile not found.\nPlease verify the correct filename was given.",
                            {t}));
    ShowAgain(s);
    return;
  }
  if ((flags & OFN_OVERWRITEPROMPT) && Exists(full) &&
      MessageBox(s.ofn->hwndOwner,
                 TranslateFormat("%s already exists.\nDo you want to replace it?", {full.string()})
                     .c_str(),
                 s.caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
    ShowAgain(s);
    return;
  }
  s.chosen = full;
  s.done = s.ok = true;
}

bool Act(FileSession& s, const AUTO_ACTION& a) {
  const ScriptStep step = ReadScriptStep(a);
  if (step == ScriptStep::kOk) {
    Accept(s, s.text);
    return true;
  }
  if (step == ScriptStep::kCancel) s.done = true;
  if (step != ScriptStep::kControl) return step != ScriptStep::kRefused;
  switch (a.kind) {
    case AUTO_TYPE:
      if (a.id != kNameEdit) return false;
      s.text = a.text;
      ShowAgain(s);
      return true;
    case AUTO_PICK: {
      if (a.id != kFileList && a.id != kDirList) return false;
      for (const std::string& name : Listing(s, a.id == kDirList)) {
        if (strcasecmp(name.c_str(), a.text.c_str()) != 0) continue;
        if (a.id == kDirList) {
          s.dir = (fs::path(s.dir) / name).lexically_normal().string();
          if (s.dir.size() > 1 && s.dir.back() == '/') s.dir.pop_back();
        } else {
          s.text = name;
        }
        ShowAgain(s);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// Writes the chosen path into the caller's structure; false when its buffer is too small.
bool WriteBack(OPENFILENAME* ofn, const fs::path& chosen) {
  const std::string path = chosen.string();
  if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile) {
    SetLastError(FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  ofn->nFileOffset = static_cast<WORD>(nameStart);
  ofn->nFileExtension =
      static_cast<WORD>(dot != std::string::npos && dot >= nameStart ? dot + 1 : path.size());
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    user::CopyOut(path.substr(nameStart), ofn->lpstrFileTitle,
                  static_cast<int>(std::min<DWORD>(ofn->nMaxFileTitle, 0x7FFFFFFF)));
  }
  ofn->Flags &= ~static_cast<DWORD>(OFN_READONLY);
  if (!(ofn->Flags & OFN_NOCHANGEDIR)) {
    std::error_code ec;
    fs::current_path(chosen.parent_path(), ec);
  }
  return true;
}

std::string TemplateCaption(const OPENFILENAME* ofn, bool save, std::string* templateName) {
  *templateName = "FILEOPENORD";
  if (ofn->lpstrTitle) return ofn->lpstrTitle;
  if ((ofn->Flags & OFN_ENABLETEMPLATE) && ofn->lpTemplateName &&
      !IS_INTRESOURCE(ofn->lpTemplateName)) {
    *templateName = ofn->lpTemplateName;
    if (const RES_DIALOG* tmpl = FindDialogResource(ofn->lpTemplateName))
      return tmpl->caption ? TranslateText(tmpl->caption) : "";
  }
  return TranslateText(save ? EnglishText("Save As") : EnglishText("Open"));
}

// The initial text of the name field (a pattern or a name, bounded by nMaxFile) and the
// pattern of the chosen filter pair.
void InitialNameAndPattern(const OPENFILENAME* ofn, FileSession* s) {
  if (ofn->lpstrFile && ofn->nMaxFile > 0) {
    s->text.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  }
  std::vector<std::string> patterns;
  std::vector<std::string> descriptions;
  for (const char* p = ofn->lpstrFilter; p && *p;) {
    const char* description = p;
    p += std::strlen(description) + 1;
    if (!*p) break;
    descriptions.push_back(description);
    patterns.push_back(p);
    p += std::strlen(p) + 1;
  }
  if (!patterns.empty()) {
    const DWORD index =
        ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= patterns.size() ? ofn->nFilterIndex : 1;
    s->pattern = patterns[index - 1];
    s->description = descriptions[index - 1];
  }
  if (HasWildcard(s->text)) {
    s->pattern = Slashes(s->text);
    s->description.clear();
  }
}

}  // namespace

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  SetLastError(0);
  if (!ofn || !Toolkit().Start()) {
    SetLastError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if (ofn->hwndOwner && !IsWindow(ofn->hwndOwner)) ofn->hwndOwner = nullptr;
  FileSession s;
  s.ofn = ofn;
  std::string templateName;
  s.caption = TemplateCaption(ofn, save, &templateName);
  if ((ofn->Flags & OFN_ENABLETEMPLATE) && !FindDialogResource(templateName.c_str())) {
    SetLastError(CDERR_FINDRESFAILURE);
    return FALSE;
  }
  std::error_code ec;
  s.dir = ofn->lpstrInitialDir && *ofn->lpstrInitialDir ? Slashes(ofn->lpstrInitialDir)
                                                        : fs::current_path(ec).string();
  InitialNameAndPattern(ofn, &s);

  user::ModalSession session;
  session.templateName = templateName;
  session.scripted = user::TakeDialogScript(templateName, &session.actions);
  user::RecordOpenedDialog(templateName);
  const HWND owner = ofn->hwndOwner;
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  if (!Toolkit().Offscreen()) {
    const std::string filter = ShownFilter(s.description, s.pattern);
    const bool desktopAllowed = !session.scripted;
    s.toolkitDialog =
        save ? Toolkit().SaveFileDialog(owner, s.caption, s.dir, filter, s.text, desktopAllowed)
             : Toolkit().OpenFileDialog(owner, s.caption, s.dir, filter, s.text,
                                        (ofn->Flags & OFN_FILEMUSTEXIST) != 0, desktopAllowed);
  }
  session.done = [&s] {
    if (s.toolkitDialog && !s.done) {
      std::string path;
      const int state = Toolkit().FileDialogState(s.toolkitDialog, &path);
      if (state == 2) s.done = true;
      if (state == 1) Accept(s, path);
    }
    return s.done;
  };
  session.act = [&s](const AUTO_ACTION& a) { return Act(s, a); };
  session.giveUp = [&s] { s.done = true; };
  user::RunModalLoop(session);
  if (s.toolkitDialog) Toolkit().CloseFileDialog(s.toolkitDialog);
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  // The dialog had the keyboard: without a window manager nothing else gives it back.
  if (owner && IsWindow(owner)) Toolkit().ActivateWindow(owner);
  if (!s.ok) return FALSE;
  return WriteBack(ofn, s.chosen) ? TRUE : FALSE;
}

std::string ShownFilter(const std::string& description, const std::string& pattern) {
  std::string spaced = pattern;
  std::replace(spaced.begin(), spaced.end(), ';', ' ');
  if (description.empty()) return spaced;
  const std::string tail = "(" + spaced + ")";
  const std::string& d = description;
  if (d.size() >= tail.size() && d.compare(d.size() - tail.size(), tail.size(), tail) == 0)
    return d;
  return d + " " + tail;
}

}  // namespace commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) { return commdlg::RunFileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return commdlg::RunFileDialog(ofn, true); }
