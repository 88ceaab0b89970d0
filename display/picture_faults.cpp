#include "display/picture_faults.h"

#include <vector>

namespace {

// The messages are the program's own strings, never freed.
std::vector<const char*>& Queue() {
  static std::vector<const char*> queue;
  return queue;
}

void MakeStarField(ClockRecord& record) {
  record.style = static_cast<uint16_t>((record.style & STYLE_HOURS_MASK) | STYLE_WORLD);
}

}  // namespace

void FallBackFromPicture(ClockRecord* table, ClockRecord& record, const char* message) {
  MakeStarField(record);
  if (&record == &table[GMT_SLOT] && (table[LOCAL_SLOT].style & STYLE_FACE_MASK) == STYLE_BITMAP) {
    MakeStarField(table[LOCAL_SLOT]);
  }
  Queue().push_back(message);
}

void ShowPictureFaults(HWND owner) {
  std::vector<const char*>& queue = Queue();
  while (!queue.empty()) {
    const char* message = queue.front();
    queue.erase(queue.begin());
    MessageBox(owner, message, "HORIVAN", MB_OK | MB_ICONEXCLAMATION);
  }
}
