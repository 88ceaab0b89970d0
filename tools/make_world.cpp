// Makes the star-field picture "WORLD": 200 x 200 pixels at 4 bits per pixel, black with
// 256 single-pixel stars in fixed numbers per colour, scattered by a fixed seed. It writes
// the resource source file that holds the stars as data:
//
//   horiv-make-world OUT.cpp          writes the file
//   horiv-make-world --check FILE     exits 1 when FILE is not what it would write
//
// The output is committed as resources/world_bitmap.cpp; the horiv-world target writes it
// anew.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 200;
constexpr int kStarCount = 256;
constexpr uint32_t kSeed = 0x48F1A0E7;

// Palette index and how many stars take it: white, dark green, dark red, dark cyan, blue,
// yellow, light grey and cyan.
struct ColourCount {
  int index;
  int count;
};
constexpr ColourCount kCounts[] = {{15, 96}, {2, 75}, {1, 34}, {6, 30},
                                   {12, 11}, {11, 8}, {7, 1},  {14, 1}};

struct Star {
  int x, y, colour;
};

uint32_t Next(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

std::vector<Star> MakeStars() {
  uint32_t state = kSeed;
  std::vector<int> colours;
  for (const ColourCount& c : kCounts) colours.insert(colours.end(), c.count, c.index);
  for (int i = kStarCount - 1; i > 0; --i) {
    std::swap(colours[i], colours[Next(state) % (i + 1)]);
  }
  std::vector<bool> taken(kSide * kSide, false);
  std::vector<Star> stars;
  for (int colour : colours) {
    int x, y;
    // Distinct places, not touching another star, so each one is a single pixel.
    for (;;) {
      x = static_cast<int>(Next(state) % kSide);
      y = static_cast<int>(Next(state) % kSide);
      bool free = true;
      for (int dy = -1; dy <= 1 && free; ++dy) {
        for (int dx = -1; dx <= 1 && free; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && taken[ny * kSide + nx]) {
            free = false;
          }
        }
      }
      if (free) break;
    }
    taken[y * kSide + x] = true;
    stars.push_back({x, y, colour});
  }
  return stars;
}

std::string MakeSource() {
  std::ostringstream out;
  out << R"(// The star-field picture "WORLD": 200 x 200 pixels, 16 colours, black with 256 stars.
// Written by tools/make_world.cpp (fixed seed); run the horiv-world target to write it anew.
#include <array>
#include <cstdint>

#include "resources/resources.h"

namespace {

struct Star {
  uint8_t x;  // column, from the left
  uint8_t y;  // row, from the top
  uint8_t colour;
};

// clang-format off
constexpr Star kStars[256] = {
)";
  const std::vector<Star> stars = MakeStars();
  for (size_t i = 0; i < stars.size(); ++i) {
    if (i % 6 == 0) out << "   ";
    char item[32];
    std::snprintf(item, sizeof item, " {%d, %d, %d},", stars[i].x, stars[i].y, stars[i].colour);
    out << item;
    if (i % 6 == 5 || i + 1 == stars.size()) out << "\n";
  }
  out << R"(};
// clang-format on

// Black; red, green, yellow, blue, magenta, cyan at 191; light grey 192; dark grey 128;
// red, green, yellow, blue, magenta, cyan and white at 255.
constexpr uint8_t kPalette[16][3] = {  // red, green, blue
    {0, 0, 0},       {191, 0, 0},     {0, 191, 0},     {191, 191, 0},
    {0, 0, 191},     {191, 0, 191},   {0, 191, 191},   {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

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

const RESOURCE_TABLE worldBitmapResources = {
    nullptr, 0, nullptr, 0, nullptr, 0, kBitmaps, 1, nullptr, 0};
)";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: horiv-make-world OUT.cpp | --check FILE\n");
    return 2;
  }
  const std::string source = MakeSource();
  const char* path = argv[argc - 1];
  if (check) {
    std::ifstream in(path, std::ios::binary);
    const std::string existing((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (existing != source) {
      std::fprintf(stderr, "%s differs from what horiv-make-world writes\n", path);
      return 1;
    }
    return 0;
  }
  std::ofstream out(path, std::ios::binary);
  out << source;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  return 0;
}
