#include "display/cell_drawing.h"

#include "config/search_path.h"
#include "display/picture_faults.h"
#include "render/clock_drawing.h"
#include "render/face_table.h"
#include "render/geometry.h"

namespace {

// Only a picture face reads a file. The search runs at every draw and answers from the
// layer's file stamps, so a picture moved or edited on disk is found at the next drawing.
const char* FindPicture(const ClockRecord& record, char* out, int outSize) {
  const FaceStyle* face = FaceOfStyle(record.style);
  if (face == nullptr || !face->userPicture) return nullptr;
  char name[BITMAP_PATH_SIZE];
  CopyMemberString(name, sizeof name, record.bitmapPath, BITMAP_PATH_SIZE);
  return FindConfigFile(name, out, outSize) ? out : nullptr;
}

}  // namespace

void DrawCellBackground(ClockRecord* table, ClockRecord& record, HDC dc, HINSTANCE instance) {
  char path[CANDIDATE_PATH_SIZE];
  const char* fault =
      DrawClockBackground(record, dc, instance, FindPicture(record, path, sizeof path));
  if (fault != nullptr) FallBackFromPicture(table, record, fault);
}

void RedrawCell(ClockRecord* table, ClockRecord& record, HDC dc, HINSTANCE instance) {
  char path[CANDIDATE_PATH_SIZE];
  const char* fault = RedrawClock(record, dc, instance, FindPicture(record, path, sizeof path));
  if (fault != nullptr) FallBackFromPicture(table, record, fault);
}
