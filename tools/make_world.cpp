// Makes the star-field picture "WORLD": 200 x 200 pixels at 4 bits per pixel, black with
// 256 single-pixel stars in fixed numbers per colour, scattered by a fixed seed. It writes
// the table of the stars that the picture's resource source includes:
//
//   horiv-make-world OUT              writes the table
//   horiv-make-world --check FILE     exits 1 when FILE is not what it would write
//
// The output is committed as resources/world_stars.inc; the horiv-world target writes it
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

// The star table only: resources/world_bitmap.cpp includes it and builds the picture.
std::string MakeTable() {
  std::ostringstream out;
  out << "// Written by tools/make_world.cpp: x, y and palette index of each star.\n";
  const std::vector<Star> stars = MakeStars();
  for (size_t i = 0; i < stars.size(); ++i) {
    if (i % 6 == 0) out << "   ";
    char item[32];
    std::snprintf(item, sizeof item, " {%d, %d, %d},", stars[i].x, stars[i].y, stars[i].colour);
    out << item;
    if (i % 6 == 5 || i + 1 == stars.size()) out << "\n";
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: horiv-make-world OUT | --check FILE\n");
    return 2;
  }
  const std::string table = MakeTable();
  const char* path = argv[argc - 1];
  if (check) {
    std::ifstream in(path, std::ios::binary);
    const std::string existing((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (existing != table) {
      std::fprintf(stderr, "%s differs from what horiv-make-world writes\n", path);
      return 1;
    }
    return 0;
  }
  std::ofstream out(path, std::ios::binary);
  out << table;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  return 0;
}
