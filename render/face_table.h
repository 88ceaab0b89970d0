// The faces a clock can wear, one row for each entry of the Clock Style menu: the style word
// its command gives the clock, the command and the menu item's text, and how the face draws.
// A new face is a row here (two for its 12- and 24-hour forms), its drawing file in render/,
// and its item in the menu template (resources/menu.cpp), which a test holds to this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "clocks/clock_record.h"
#include "platform/win.h"

struct FaceStyle {
  uint16_t style;        // the face kind in the low byte, the hour mode in the high byte
  int command;           // its command in the Clock Style menu
  const char* menuText;  // the menu item's text
  // The face under the labels. picturePath is the file found for bitmapPath (null when none);
  // a face that could not draw what it was asked returns the message to show, else null.
  const char* (*drawFace)(const ClockRecord& record, HDC dc, HINSTANCE instance,
                          const char* picturePath);
  // The time over the face: all of it when previousTime is null, else what differs from it.
  void (*drawTime)(const ClockRecord& record, HDC dc, const char* previousTime);
  // Covers the time shown before a tick draws the new one; null when drawing anew covers it.
  void (*eraseTime)(const ClockRecord& record, HDC dc);
  bool userPicture;  // the face shows the picture file named by bitmapPath
};

std::span<const FaceStyle> FaceStyles();
// The row that draws a record's face kind (its first row of that kind), or null.
const FaceStyle* FaceOfStyle(uint16_t style);
// The row of a Clock Style command, or null.
const FaceStyle* FaceOfCommand(int command);
