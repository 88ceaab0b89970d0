// ChooseFont: face, style and size from the caller's LOGFONT (CF_INITTOLOGFONTSTRUCT),
// screen fonts only, and the LOGFONT written back on OK. The dialog is the back end's own
// font dialog; scripts act on the same state. The dialog opens on the family a face is
// drawn with, so a Windows face name the list lacks is shown as its stand-in; what the
// user leaves as it opened goes back to the caller as the caller gave it (face name,
// height, weight), and OK without a change leaves the LOGFONT untouched. With
// CF_LIMITSIZE a size chosen outside nSizeMin..nSizeMax is refused and the dialog stays open.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/commdlg/commdlg_state.h"
#include "platform/translation.h"
#include "platform/user/dialog_host.h"

namespace commdlg {

namespace {

constexpr int kFaceCombo = 1136;
constexpr int kStyleCombo = 1137;
constexpr int kSizeCombo = 1138;
constexpr int kDpi = 96;

// MulDiv: a * b / c rounded to the nearest.
int MulDivRound(int a, int b, int c) { return (a * b + (a >= 0 ? c / 2 : -c / 2)) / c; }

struct FontChoice {
  std::string face;
  bool bold = false;
  bool italic = false;
  int points = 10;
};

struct FontSession : FontChoice {
  std::vector<std::string> families;
  FontChoice opened;             // as the dialog showed it on opening
  int sizeMin = 0, sizeMax = 0;  // 0: no limit
  const char* caption = "";
  HWND owner = nullptr;
  int toolkitDialog = 0;
  bool done = false;
  bool ok = false;
};

bool PickFace(FontSession& s, const std::string& name) {
  for (const std::string& family : s.families) {
    if (strcasecmp(family.c_str(), name.c_str()) == 0) {
      s.face = family;
      return true;
    }
  }
  return false;
}

// A size chosen outside the caller's limits is refused with the reason and the dialog stays
// open; the size it opened on is the caller's own and always goes back.
bool SizeAccepted(const FontSession& s) {
  if (s.sizeMax <= 0 || s.points == s.opened.points) return true;
  if (s.points >= s.sizeMin && s.points <= s.sizeMax) return true;
  const std::string text = TranslateFormat("Size must be between %s and %s points.",
                                           {std::to_string(s.sizeMin), std::to_string(s.sizeMax)});
  MessageBox(s.owner, text.c_str(), s.caption, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool PickStyle(FontSession& s, const std::string& name) {
  static const struct {
    const char* name;
    bool bold, italic;
  } kStyles[] = {{"Regular", false, false},
                 {"Bold", true, false},
                 {"Italic", false, true},
                 {"Bold Italic", true, true}};
  for (const auto& st : kStyles) {
    if (strcasecmp(st.name, name.c_str()) == 0) {
      s.bold = st.bold;
      s.italic = st.italic;
      return true;
    }
  }
  return false;
}

bool PickSize(FontSession& s, const std::string& text) {
  char* end = nullptr;
  const long points = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end || points < 1 || points > 999) return false;
  s.points = static_cast<int>(points);
  return true;
}

bool Act(FontSession& s, const AUTO_ACTION& a) {
  const ScriptStep step = ReadScriptStep(a);
  if (step == ScriptStep::kOk) {
    s.done = s.ok = !s.face.empty() && SizeAccepted(s);
    return s.ok;
  }
  if (step == ScriptStep::kCancel) s.done = true;
  if (step != ScriptStep::kControl) return step != ScriptStep::kRefused;
  if (a.kind != AUTO_PICK && a.kind != AUTO_TYPE) return false;
  bool picked = false;
  if (a.id == kFaceCombo) picked = PickFace(s, a.text);
  if (a.id == kStyleCombo) picked = PickStyle(s, a.text);
  if (a.id == kSizeCombo) picked = PickSize(s, a.text);
  if (picked && s.toolkitDialog) {
    Toolkit().FontDialogSelect(s.toolkitDialog, s.face, s.bold, s.italic, s.points);
  }
  return picked;
}

void StartFrom(FontSession& s, const CHOOSEFONT* cf) {
  if (!(cf->Flags & CF_INITTOLOGFONTSTRUCT) || !cf->lpLogFont) {
    if (!s.families.empty()) s.face = s.families.front();
    return;
  }
  const LOGFONT& lf = *cf->lpLogFont;
  const std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  if (!PickFace(s, face) && !PickFace(s, Toolkit().FontFamilyOf(face)) && !s.families.empty())
    s.face = s.families.front();
  s.bold = lf.lfWeight >= 600;
  s.italic = lf.lfItalic != 0;
  const int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  if (height > 0) s.points = std::max(1, MulDivRound(height, 72, kDpi));
}

// Only what the user changed is written: a face, style or size left as the dialog opened
// keeps the caller's own value, which the dialog could only show rounded or mapped.
void WriteBack(const FontSession& s, CHOOSEFONT* cf) {
  LOGFONT& lf = *cf->lpLogFont;
  const bool fromLogFont = (cf->Flags & CF_INITTOLOGFONTSTRUCT) != 0;
  if (!fromLogFont || strcasecmp(s.face.c_str(), s.opened.face.c_str()) != 0) {
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(lf.lfFaceName, s.face.c_str(), std::min<size_t>(s.face.size(), LF_FACESIZE - 1));
    lf.lfCharSet = 0;
  }
  if (!fromLogFont || s.bold != s.opened.bold) {
    lf.lfWeight = static_cast<int16_t>(s.bold ? 700 : 400);
  }
  if (!fromLogFont || s.italic != s.opened.italic) lf.lfItalic = s.italic ? 1 : 0;
  if (!fromLogFont || s.points != s.opened.points) {
    lf.lfHeight = static_cast<int16_t>(-MulDivRound(s.points, kDpi, 72));
    lf.lfWidth = 0;
  }
  cf->iPointSize = s.points * 10;
  cf->nFontType = (s.bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) | (s.italic ? ITALIC_FONTTYPE : 0) |
                  SCREEN_FONTTYPE;
}

}  // namespace

}  // namespace commdlg

BOOL ChooseFont(CHOOSEFONT* cf) {
  commdlg::SetLastError(0);
  if (!cf || !cf->lpLogFont || !Toolkit().Start()) {
    commdlg::SetLastError(CDERR_INITIALIZATION);
    return FALSE;
  }
  std::string templateName = "FORMATDLGORD31";
  std::string caption = TranslateText("Font");
  if ((cf->Flags & CF_ENABLETEMPLATE) && cf->lpTemplateName &&
      !IS_INTRESOURCE(cf->lpTemplateName)) {
    templateName = cf->lpTemplateName;
    const RES_DIALOG* tmpl = FindDialogResource(cf->lpTemplateName);
    if (!tmpl) {
      commdlg::SetLastError(CDERR_FINDRESFAILURE);
      return FALSE;
    }
    if (tmpl->caption) caption = TranslateText(tmpl->caption);
  }
  const HWND owner = cf->hwndOwner && IsWindow(cf->hwndOwner) ? cf->hwndOwner : nullptr;
  commdlg::FontSession s;
  s.families = Toolkit().FontFamilies((cf->Flags & CF_ANSIONLY) != 0);
  commdlg::StartFrom(s, cf);
  if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax > 0) {
    s.sizeMin = std::max(1, cf->nSizeMin);
    s.sizeMax = std::max(s.sizeMin, cf->nSizeMax);
  }
  s.caption = caption.c_str();
  s.owner = owner;
  s.opened = static_cast<const commdlg::FontChoice&>(s);

  user::ModalSession session;
  session.templateName = templateName;
  session.scripted = user::TakeDialogScript(templateName, &session.actions);
  user::RecordOpenedDialog(templateName);
  const bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  if (!Toolkit().Offscreen()) {
    s.toolkitDialog = Toolkit().OpenFontDialog(owner, caption, s.face, s.bold, s.italic, s.points);
    commdlg::FontChoice& o = s.opened;
    Toolkit().FontDialogState(s.toolkitDialog, &o.face, &o.bold, &o.italic, &o.points);
  }
  session.done = [&s] {
    if (s.toolkitDialog && !s.done) {
      commdlg::FontChoice shown;
      const int state = Toolkit().FontDialogState(s.toolkitDialog, &shown.face, &shown.bold,
                                                  &shown.italic, &shown.points);
      if (state == 1) static_cast<commdlg::FontChoice&>(s) = shown;
      if (state == 1 && commdlg::SizeAccepted(s)) s.done = s.ok = true;
      if (state == 1 && !s.ok) Toolkit().FontDialogReopen(s.toolkitDialog);
      if (state == 2) s.done = true;
    }
    return s.done;
  };
  session.act = [&s](const AUTO_ACTION& a) { return commdlg::Act(s, a); };
  session.giveUp = [&s] { s.done = true; };
  user::RunModalLoop(session);
  if (s.toolkitDialog) Toolkit().CloseFontDialog(s.toolkitDialog);
  if (disableOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  // The dialog had the keyboard: without a window manager nothing else gives it back.
  if (owner && IsWindow(owner)) Toolkit().ActivateWindow(owner);
  if (!s.ok) return FALSE;
  commdlg::WriteBack(s, cf);
  return TRUE;
}
