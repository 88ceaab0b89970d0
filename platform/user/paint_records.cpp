// The paint hooks of win_automation.h: the record of what went to the screen, and drawn
// areas sent as one box.
#include <vector>

#include "platform/user/user_internal.h"
#include "platform/win_automation.h"

void AutoSendDrawnAsOneBox(BOOL on) { user::sendingOneBox = on != FALSE; }

void AutoRecordRefreshes(BOOL on) {
  user::recordingRefreshes = on != FALSE;
  user::RecordedRefreshes().clear();
}

const std::vector<AUTO_REFRESH>& AutoRefreshes() { return user::RecordedRefreshes(); }
