#include "platform/qt/qt_keys.h"

#include <QKeyEvent>

#include "platform/backend/toolkit_backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_views.h"

namespace {

struct KeyCode {
  int qtKey;
  int virtualKey;
};

// Letters and digits share their codes (Qt::Key_A is 'A'); function keys run in order.
const KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

}  // namespace

int QtVirtualKey(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return qtKey;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
  for (const KeyCode& k : kNamedKeys) {
    if (k.qtKey == qtKey) return k.virtualKey;
  }
  return 0;
}

bool QtWindowKeyPressed(HWND hwnd, const QKeyEvent& event) {
  const int virtualKey = QtVirtualKey(event.key());
  if (virtualKey == 0) return false;
  // As on Windows, F10 alone is the menu bar's key, never the window's.
  if (virtualKey == VK_F10 && event.modifiers() == Qt::NoModifier) return QtOpenMenuBar(hwnd);
  QtHost().KeyInput(hwnd, virtualKey, event.isAutoRepeat());
  return true;
}

MnemonicMove MoveByMnemonic(const std::vector<bool>& hasLetter, int highlighted) {
  MnemonicMove move;
  const int count = static_cast<int>(hasLetter.size());
  const int start = highlighted >= 0 && highlighted < count ? highlighted + 1 : 0;
  int matching = 0;
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    if (!hasLetter[i]) continue;
    if (++matching == 1) move.index = i;
  }
  move.choose = matching == 1;
  return move;
}
