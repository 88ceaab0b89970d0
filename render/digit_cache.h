// Character cells drawn once for each look and copied after: the clocks of a grid show the
// same few characters at one size and in one pair of colours, and a copy of the cleared and
// drawn cell costs a fraction of its bars. Bounded: a few dozen cells of a few KB each,
// least recently drawn dropped first.
#pragma once

#include <cstddef>

#include "render/seven_segment.h"

constexpr size_t kDigitCacheBytes = size_t{256} << 10;
constexpr size_t kDigitCacheEntries = 128;
// Larger cells are drawn each time: few would fit, and their fills outweigh the calls.
constexpr size_t kDigitCacheCellBytes = kDigitCacheBytes / 16;

// Clears the cell to its back colour and draws the parts of mask in its fore colour, pixel
// for pixel as ClearCharacterCell followed by DrawSegments, the clip and what the DC notes
// as drawn included. Copies a kept drawing when the DC maps logical units to device pixels
// one to one and every part stays inside the cleared box; draws directly otherwise.
void DrawCharacterCell(const DigitCell& cell, int mask);

// The kept cells: how many and their pixels' bytes.
size_t KeptCharacterCount();
size_t KeptCharacterBytes();
// Forgets every kept cell.
void DropKeptCharacters();
