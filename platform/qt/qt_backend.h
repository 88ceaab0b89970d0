// The Qt back end of the layer. Its members are defined by the file of their part:
// the loop and timers in qt_loop.cpp, windows in qt_window.cpp, controls in qt_controls.cpp
// (the room their texts need in qt_control_fit.cpp), menus in qt_menu.cpp, message boxes in
// qt_message_box.cpp and the accessible view of a window's items in qt_accessible.cpp; text,
// pictures, the common dialogs and help forward to qt_parts.h in qt_backend.cpp.
#pragma once

#include "platform/backend/toolkit_backend.h"

// The host the layer handed the back end at registration: what the back end reads of the
// layer and reports to it.
ToolkitHost& QtHost();

class QtBackend final : public ToolkitBackend {
 public:
  void Connect(ToolkitHost* host) override;
  bool Start() override;
  bool Offscreen() override;
  void ExpectText() override;

  void ProcessPendingEvents() override;
  void WaitForEvents(int timeoutMs) override;
  void WakeUp() override;
  void WaitUntilWindowsPainted(int timeoutMs) override;
  void StartTimer(int key, int milliseconds) override;
  void StopTimer(int key) override;

  void CreateWindowView(HWND hwnd, const user::NativeWindow& window) override;
  void DestroyWindowView(HWND hwnd) override;
  void ApplyWindowGeometry(HWND hwnd, const user::NativeGeometry& geometry) override;
  void ShowWindowView(HWND hwnd, bool show, int command) override;
  void SetWindowTitle(HWND hwnd, const std::string& title) override;
  void RefreshWindowView(HWND hwnd, const RECT* areas, int count) override;
  bool CurrentClientGeometry(HWND hwnd, int* x, int* y, int* width, int* height) override;
  void SetModal(HWND hwnd, bool modal) override;
  void ActivateWindow(HWND hwnd) override;
  int MenuBarHeight() override;
  int WindowMenuBarHeight(HWND hwnd) override;
  bool FrameMargins(HWND hwnd, RECT* margins) override;
  bool MenuBarLayout(HWND hwnd, user::NativeBarLayout* layout) override;
  // A bar of one title's height, for a bar whose titles are not in yet.
  static int MenuBarHeightBeforeTitles();
  void ScreenSize(int* width, int* height) override;
  std::vector<user::NativeScreen> Screens() override;

  void CreateControlView(HWND control, const user::NativeControl& native) override;
  void SyncControlView(HWND control) override;
  void FocusView(HWND hwnd) override;
  std::string ControlText(HWND control) override;
  void DialogBaseUnits(const char* face, int points, int* baseX, int* baseY) override;
  void ControlTextSize(HWND control, int width, int height, int typedRoom, int* needWidth,
                       int* needHeight) override;

  void SetMenuBar(HWND hwnd, HMENU menu) override;
  void MenuChanged(HMENU menu) override;
  void MenuDestroyed(HMENU menu) override;
  bool TriggerMenuItem(HWND hwnd, UINT id) override;
  std::vector<std::string> MenuSnapshot(HMENU menu) override;

  int OpenMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) override;
  int MessageBoxResult(int box) override;
  bool AnswerMessageBox(int box, int answer) override;
  void CloseMessageBox(int box) override;

  bool GrabWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) override;
  bool RenderWindow(HWND hwnd, std::vector<uint32_t>* pixels, int* width, int* height) override;
  double DevicePixelRatio() override;
  double WindowPixelRatio(HWND hwnd) override;

  void AccessibleItemsChanged(HWND hwnd, const user::AccessibleChange& change) override;

  std::shared_ptr<const TextFont> TextFontResolve(const LOGFONT& logFont) override;
  double TextFontScale() override;
  void TextFontMetrics(const TextFont* font, TEXTMETRIC* metrics) override;
  int64_t TextFontWidth(const TextFont* font, const char* text, int count) override;
  void TextFontDraw(const TextFont* font, const TextTarget& target, int64_t left, int64_t top,
                    const char* text, int count, uint32_t pixel) override;
  void TextFontUseGlyphs(bool on) override;
  int PictureFileDecode(const char* path, int coverWidth, int coverHeight, int* width, int* height,
                        std::vector<uint8_t>* rows, bool* scaled) override;

  int OpenFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& filter, const std::string& name, bool mustExist,
                     bool desktopAllowed) override;
  int SaveFileDialog(HWND owner, const std::string& caption, const std::string& directory,
                     const std::string& filter, const std::string& name,
                     bool desktopAllowed) override;
  int FileDialogState(int dialog, std::string* path) override;
  void FileDialogShow(int dialog, const std::string& directory, const std::string& filter,
                      const std::string& name) override;
  void CloseFileDialog(int dialog) override;
  std::vector<std::string> FontFamilies(bool ansiOnly) override;
  std::string FontFamilyOf(const std::string& face) override;
  int OpenFontDialog(HWND owner, const std::string& caption, const std::string& face, bool bold,
                     bool italic, int points) override;
  int FontDialogState(int dialog, std::string* face, bool* bold, bool* italic,
                      int* points) override;
  void FontDialogSelect(int dialog, const std::string& face, bool bold, bool italic,
                        int points) override;
  void FontDialogReopen(int dialog) override;
  void CloseFontDialog(int dialog) override;

  void ShowHelpPage(const std::string& path, const std::string& title,
                    std::function<void()> closed) override;
};
