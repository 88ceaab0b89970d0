/*
 * Binds each menu style to its drawing functions in one constant table and finds rows by style
 * word or by command. The small functions ahead of the table fit drawing code with fewer
 * parameters to the shared signatures, and functions that already match are named in the rows
 * directly.
 */
#include "render/face_table.h"

#include "render/analog_face.h"
#include "render/digital_face.h"
#include "render/picture_face.h"

namespace {

const char* AnalogFace(const ClockRecord& record, HDC dc, HINSTANCE, const char*) {
  DrawAnalogFace(record, dc);
  return nullptr;
}

const char* SolidDigitalFace(const ClockRecord& record, HDC dc, HINSTANCE, const char*) {
  DrawSolidDigitalFace(record, dc);
  return nullptr;
}

const char* StarFieldFace(const ClockRecord& record, HDC dc, HINSTANCE instance, const char*) {
  DrawPictureFace(record, dc, instance, "WORLD");
  return nullptr;
}

void Hands(const ClockRecord& record, HDC dc, const char*) { DrawHands(record, dc); }

constexpr FaceStyle kFaces[] = {
    {STYLE_ANALOG, 81, "Solid Analog", AnalogFace, Hands, EraseHands, false},
    {STYLE_DIGITAL | STYLE_12H, 82, "Solid Digital 12 Hour", SolidDigitalFace, DrawDigits, nullptr,
     false},
    {STYLE_DIGITAL | STYLE_24H, 83, "Solid Digital 24 Hour", SolidDigitalFace, DrawDigits, nullptr,
     false},
    {STYLE_WORLD | STYLE_12H, 84, "Summer Night Digital 12 Hour", StarFieldFace, DrawDigits,
     nullptr, false},
    {STYLE_WORLD | STYLE_24H, 85, "Summer Night Digital 24 Hour", StarFieldFace, DrawDigits,
     nullptr, false},
    {STYLE_BITMAP | STYLE_12H, 86, "User Define Digital 12 Hour", DrawUserPictureFace, DrawDigits,
     nullptr, true},
    {STYLE_BITMAP | STYLE_24H, 87, "User Define Digital 24 Hour", DrawUserPictureFace, DrawDigits,
     nullptr, true},
};

}  // namespace

// The span views static storage, so it and the row pointers returned below stay valid throughout
// the run.
std::span<const FaceStyle> FaceStyles() { return kFaces; }

// The hour mode is left out of the comparison, so a 24-hour style gets the 12-hour row of its
// kind. This works while both rows of a kind hold the same functions; FormatTime reads the hour
// mode from the record itself.
const FaceStyle* FaceOfStyle(uint16_t style) {
  for (const FaceStyle& f : kFaces) {
    if ((f.style & STYLE_FACE_MASK) == (style & STYLE_FACE_MASK)) return &f;
  }
  return nullptr;
}

const FaceStyle* FaceOfCommand(int command) {
  for (const FaceStyle& f : kFaces) {
    if (f.command == command) return &f;
  }
  return nullptr;
}
