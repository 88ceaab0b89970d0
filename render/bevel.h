// The raised frame of the analog and digital faces: four-sided pieces filled in white, grey
// and black, and the one-pixel black outline of the cell.
#pragma once

#include <span>

#include "platform/win.h"
#include "render/gdi_scope.h"

constexpr COLORREF kBevelWhite = 0x00FFFFFF;
constexpr COLORREF kBevelGrey = 0x00808080;
constexpr COLORREF kBevelBlack = 0x00000000;

struct BevelPiece {
  COLORREF color;
  int x[4], y[4];
};

// Fills the pieces in order with the pen the caller selected (a null pen): a later piece
// covers the corner it shares with an earlier one.
void DrawBevels(HDC dc, DcScope& scope, std::span<const BevelPiece> pieces);
// The outline of a width x height cell whose top left corner is the viewport origin.
void DrawCellOutline(HDC dc, DcScope& scope, int width, int height);
