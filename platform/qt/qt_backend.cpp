// The back end the layer runs on when the program registers the desktop toolkit: its start,
// and the members that forward to the text, picture, dialog and help parts.
#include "platform/qt/qt_backend.h"

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_parts.h"
#include "platform/win_toolkit.h"

namespace {

ToolkitHost* host = nullptr;

}  // namespace

ToolkitHost& QtHost() { return *host; }

void RegisterDesktopToolkit() {
  static QtBackend backend;
  RegisterToolkitBackend(&backend);
}

void QtBackend::Connect(ToolkitHost* layer) { host = layer; }

bool QtBackend::Start() { return QtEnsureApplication(); }
bool QtBackend::Offscreen() { return QtIsOffscreen(); }
void QtBackend::ExpectText() { QtExpectText(); }

std::shared_ptr<const TextFont> QtBackend::TextFontResolve(const LOGFONT& logFont) {
  return ::TextFontResolve(logFont);
}
double QtBackend::TextFontScale() { return ::TextFontScale(); }
void QtBackend::TextFontMetrics(const TextFont* font, TEXTMETRIC* metrics) {
  ::TextFontMetrics(font, metrics);
}
int64_t QtBackend::TextFontWidth(const TextFont* font, const char* text, int count) {
  return ::TextFontWidth(font, text, count);
}
void QtBackend::TextFontDraw(const TextFont* font, const TextTarget& target, int64_t left,
                             int64_t top, const char* text, int count, uint32_t pixel) {
  ::TextFontDraw(font, target, left, top, text, count, pixel);
}
void QtBackend::TextFontUseGlyphs(bool on) { ::TextFontUseGlyphs(on); }
int QtBackend::PictureFileDecode(const char* path, int coverWidth, int coverHeight, int* width,
                                 int* height, std::vector<uint8_t>* rows, bool* scaled) {
  return ::PictureFileDecode(path, coverWidth, coverHeight, width, height, rows, scaled);
}

int QtBackend::OpenFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                              const std::string& filter, const std::string& name, bool mustExist,
                              bool desktopAllowed) {
  return QtOpenFileDialog(owner, caption, directory, filter, name, mustExist, desktopAllowed);
}
int QtBackend::SaveFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                              const std::string& filter, const std::string& name,
                              bool desktopAllowed) {
  return QtSaveFileDialog(owner, caption, directory, filter, name, desktopAllowed);
}
int QtBackend::FileDialogState(int dialog, std::string* path) {
  return QtFileDialogState(dialog, path);
}
void QtBackend::FileDialogShow(int dialog, const std::string& directory, const std::string& filter,
                               const std::string& name) {
  QtFileDialogShow(dialog, directory, filter, name);
}
void QtBackend::CloseFileDialog(int dialog) { QtCloseFileDialog(dialog); }
std::vector<std::string> QtBackend::FontFamilies(bool ansiOnly) { return QtFontFamilies(ansiOnly); }
std::string QtBackend::FontFamilyOf(const std::string& face) { return QtFontFamilyOf(face); }
int QtBackend::OpenFontDialog(HWND owner, const std::string& caption, const std::string& face,
                              bool bold, bool italic, int points) {
  return QtOpenFontDialog(owner, caption, face, bold, italic, points);
}
int QtBackend::FontDialogState(int dialog, std::string* face, bool* bold, bool* italic,
                               int* points) {
  return QtFontDialogState(dialog, face, bold, italic, points);
}
void QtBackend::FontDialogSelect(int dialog, const std::string& face, bool bold, bool italic,
                                 int points) {
  QtFontDialogSelect(dialog, face, bold, italic, points);
}
void QtBackend::FontDialogReopen(int dialog) { QtFontDialogReopen(dialog); }
void QtBackend::CloseFontDialog(int dialog) { QtCloseFontDialog(dialog); }

void QtBackend::ShowHelpPage(const std::string& path, const std::string& title,
                             std::function<void()> closed) {
  QtShowHelpPage(path, title, std::move(closed));
}
