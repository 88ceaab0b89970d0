// SetTimer and KillTimer. An expiry only sets a flag (from the back end's precise timer);
// WM_TIMER is made from the flag when nothing else waits, so several expiries coalesce.
#include <map>

#include "platform/backend/toolkit_backend.h"
#include "platform/user/user_internal.h"
#include "platform/user/window_table.h"

namespace user {

namespace {

constexpr int kDefaultCapacity = 32;
// Ids for timers without a window, as Windows picks them.
constexpr UINT kFirstFreeId = 0x7F00;

struct Timer {
  HWND hwnd;
  UINT id;
  TIMERPROC proc;
  bool expired = false;
};

int capacity = kDefaultCapacity;
int nextKey = 1;
UINT nextFreeId = kFirstFreeId;
std::map<int, Timer> timers;  // by key, in creation order

int FindKey(HWND hwnd, UINT id) {
  for (auto& [key, t] : timers) {
    if (t.hwnd == hwnd && t.id == id) return key;
  }
  return 0;
}

}  // namespace

bool NextExpiredTimer(MSG* msg, HWND filter, bool remove) {
  for (auto& [key, t] : timers) {
    if (!t.expired || (filter && t.hwnd != filter)) continue;
    *msg = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), GetMessageTime(), {}};
    if (remove) t.expired = false;
    return true;
  }
  return false;
}

void KillWindowTimers(HWND hwnd) {
  for (auto it = timers.begin(); it != timers.end();) {
    if (it->second.hwnd == hwnd) {
      Toolkit().StopTimer(it->first);
      it = timers.erase(it);
    } else {
      ++it;
    }
  }
}

void SetTimerCapacity(int count) { capacity = count < 0 ? kDefaultCapacity : count; }
void ResetTimerCapacity() { capacity = kDefaultCapacity; }

bool ExpireTimer(HWND hwnd, UINT id) {
  int key = FindKey(hwnd, id);
  if (!key) return false;
  timers[key].expired = true;
  Toolkit().WakeUp();
  return true;
}

void TimerExpired(int key) {
  auto it = timers.find(key);
  if (it != timers.end()) it->second.expired = true;
}

}  // namespace user

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !user::FindWindow(hwnd)) return 0;
  if (!hwnd && !proc) return 0;
  if (!Toolkit().Start()) return 0;
  if (!hwnd) id = user::nextFreeId++;
  int key = user::FindKey(hwnd, id);
  if (!key) {
    if (static_cast<int>(user::timers.size()) >= user::capacity) return 0;
    key = user::nextKey++;
    user::timers.emplace(key, user::Timer{hwnd, id, proc});
  } else {
    user::timers[key].proc = proc;
    user::timers[key].expired = false;
  }
  Toolkit().StartTimer(key, elapse == 0 ? 1 : static_cast<int>(elapse));
  // A window timer may have id 0 (KillTimer takes 0); the answer must still be nonzero.
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  int key = user::FindKey(hwnd, id);
  if (!key) return FALSE;
  Toolkit().StopTimer(key);
  user::timers.erase(key);
  return TRUE;
}
