// The star-field picture "WORLD": 200 x 200 pixels, 16 colours, black with 256 stars.
// The stars come from tools/make_world.cpp (fixed seed); the horiv-world target writes their
// table anew.
#include <array>
#include <cstdint>
#include <iterator>

#include "resources/resources.h"

namespace {

struct Star {
  uint8_t x;  // column, from the left
  uint8_t y;  // row, from the top
  uint8_t colour;
};

constexpr Star kStars[] = {
#include "resources/world_stars.inc"
};
static_assert(std::size(kStars) == 256);

// Black; red, green, yellow, blue, magenta, cyan at 191; light grey 192; dark grey 128;
// red, green, yellow, blue, magenta, cyan and white at 255.
constexpr uint8_t kPalette[16][3] = {  // red, green, blue
    {0, 0, 0},     {191, 0, 0},     {0, 191, 0},     {191, 191, 0},  {0, 0, 191}, {191, 0, 191},
    {0, 191, 191}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

constexpr int kSide = 200;
constexpr int kStride = kSide / 2;  // 4 bits per pixel; 100 bytes is already a multiple of 4
constexpr size_t kHeaderSize = 40;
constexpr size_t kPaletteSize = 16 * 4;
constexpr size_t kDibSize = kHeaderSize + kPaletteSize + size_t{kStride} * kSide;

constexpr void Put32(std::array<BYTE, kDibSize>& dib, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The packed DIB as a bitmap resource holds it: header, colour table, rows bottom-up.
constexpr std::array<BYTE, kDibSize> BuildDib() {
  std::array<BYTE, kDibSize> dib{};
  Put32(dib, 0, kHeaderSize);
  Put32(dib, 4, kSide);
  Put32(dib, 8, kSide);
  dib[12] = 1;  // planes
  dib[14] = 4;  // bits per pixel
  Put32(dib, 20, kStride * kSide);
  Put32(dib, 32, 16);
  for (int i = 0; i < 16; ++i) {
    dib[kHeaderSize + 4 * i + 0] = kPalette[i][2];
    dib[kHeaderSize + 4 * i + 1] = kPalette[i][1];
    dib[kHeaderSize + 4 * i + 2] = kPalette[i][0];
  }
  for (const Star& star : kStars) {
    const size_t row = kSide - 1u - star.y;  // rows are stored bottom-up
    const size_t at = kHeaderSize + kPaletteSize + row * kStride + star.x / 2;
    dib[at] |= static_cast<BYTE>(star.x % 2 == 0 ? star.colour << 4 : star.colour);
  }
  return dib;
}

constexpr std::array<BYTE, kDibSize> kWorldDib = BuildDib();

const RES_BITMAP kBitmaps[] = {{"WORLD", kWorldDib.data(), kWorldDib.size()}};

}  // namespace

const RESOURCE_TABLE worldBitmapResources = {nullptr, 0,        nullptr, 0,       nullptr,
                                             0,       kBitmaps, 1,       nullptr, 0};
