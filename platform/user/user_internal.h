// Shared between the files of platform/user.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/toolkit_backend.h"
#include "platform/user/dialog_host.h"
#include "platform/win.h"
#include "platform/win_automation.h"

// Messages the back end's reports queue about what the user did; the layer handles them in
// DispatchMessage before any procedure sees them. They lie in a range Windows leaves
// unused below WM_USER.
#define HV_USERRESIZE 0x0390  // the widget was resized (its size is read at dispatch)
#define HV_USERMOVE 0x0391    // the widget was moved
#define HV_USERTEXT 0x0392    // control: the widget's text changed (read from the widget)
#define HV_USERPICK 0x0393    // control: wParam = index picked
#define HV_USERCLICK 0x0394   // control: button clicked
#define HV_DLGKEY 0x0395      // dialog: wParam = VK_RETURN or VK_ESCAPE

namespace user {

// The next message as GetMessage would take it, without waiting. remove = PM_REMOVE.
bool PeekNext(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
// Drops the posted messages of a window that is going away.
void DropPostedMessages(HWND hwnd);
// The timer part of PeekNext.
bool NextExpiredTimer(MSG* msg, HWND filter, bool remove);
void KillWindowTimers(HWND hwnd);
void ResetTimerCapacity();
void SetTimerCapacity(int count);
// Releases the DCs a window still has out (it is being destroyed).
void ReleaseWindowDCs(HWND hwnd);
void ResizeWindowSurface(HWND hwnd);
// The client origin of a window or control on the screen.
void ClientOrigin(HWND hwnd, int* x, int* y);
// Sends WM_GETMINMAXINFO and returns the minimum client size it allows.
void QueryMinClientSize(HWND hwnd, int* minWidth, int* minHeight);
// Applies a client size and position the user gave the real window.
void ApplyUserResize(HWND hwnd, int clientWidth, int clientHeight);
void ApplyUserMove(HWND hwnd, int clientX, int clientY);
// The native window of a top-level window or dialog, made from its record and placed where
// the record says (with the minimum client size of a top-level window).
void CreateNativeWindow(HWND hwnd);
void ApplyNativeGeometry(HWND hwnd, int minClientWidth, int minClientHeight);
void DestroyMenuTree(HMENU menu);
void SetMenuOwner(HMENU menu, HWND owner);
// The window whose bar shows the menu (bars only).
HWND MenuOwner(HMENU menu);
// The items the window published for assistive technology (empty when none) and the focused
// one (-1: none).
const std::vector<AccessibleItem>& AccessibleItemsOf(HWND hwnd);
int AccessibleFocusOf(HWND hwnd);
// The name of an edit, list or combo box: the text of the static control just before it in
// its dialog, without the '&' markers (unless it shows them, SS_NOPREFIX); empty for other
// controls.
std::string AccessibleLabelOf(HWND control);
// The back end's timer of that key expired.
void TimerExpired(int key);

void RecordUnfinishedDialog(const std::string& templateName);
// The dialog scripts waiting, one queue per template name (without regard to case).
void QueueDialogScript(const std::string& templateName, std::vector<AUTO_ACTION> actions);
int PendingDialogScripts();
const std::vector<std::string>& UnfinishedDialogs();
const std::vector<std::string>& OpenedDialogs();
// What went to the screen is recorded while recordingRefreshes is on; sendingOneBox sends a
// paint's drawn areas as the one box around them.
extern bool recordingRefreshes;
extern bool sendingOneBox;
std::vector<AUTO_REFRESH>& RecordedRefreshes();
bool RunDialogAction(HWND dialog, const AUTO_ACTION& action);
void ResetDialogScripts();

// Dialog windows.
LRESULT DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool IsInputMessage(UINT message);
void SetFocusRecord(HWND hwnd);
// The outer width of a window with this client width.
int OuterWidthFor(int clientWidth);
// The client area inside the outer rectangle, in the outer rectangle's units (the client
// size of GetClientRect is device pixels).
void ClientAreaSize(HWND hwnd, int* width, int* height);
void DestroyWindowRecord(HWND hwnd);
bool ExpireTimer(HWND hwnd, UINT id);
// The icon resource behind an icon handle; NULL for none.
const RES_ICON* IconResourceOf(HICON icon);

}  // namespace user
