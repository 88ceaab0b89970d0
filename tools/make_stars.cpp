// Paints the bundled user picture: a summer night over a line of hills, the sky deep blue
// at the top and warm along the horizon, with stars and a crescent moon. Written as an
// 8-bit Windows bitmap file (one palette entry per sky row, then stars, hills and moon).
//
//   horiv-make-stars OUT.bmp
//
// The output is committed as data/stars.bmp; the horiv-stars target writes it anew.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint32_t kSeed = 0x2C6E93B5;

struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Sky colour from the top (0) to the horizon (1): night blue, violet, rose, warm glow, the
// glow dim enough that white labels read on it (a contrast of 4.5 or more).
Rgb Sky(double t) {
  const Rgb stops[] = {{8, 12, 40}, {22, 26, 78}, {70, 48, 118}, {150, 80, 122}, {200, 120, 112}};
  const double at[] = {0.0, 0.35, 0.62, 0.82, 1.0};
  for (int i = 0; i < 4; ++i) {
    if (t <= at[i + 1]) return Mix(stops[i], stops[i + 1], (t - at[i]) / (at[i + 1] - at[i]));
  }
  return stops[4];
}

uint32_t Next(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

double Unit(uint32_t& state) { return (Next(state) & 0xFFFFFF) / double(0x1000000); }

// Height of the hills above the bottom edge at column x, in rows.
double Hills(int x) {
  const double u = x / double(kWidth);
  return 18 + 7 * std::sin(u * 6.3 + 0.4) + 4 * std::sin(u * 17.0 + 1.3) + 2 * std::sin(u * 41.0);
}

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: horiv-make-stars OUT.bmp\n");
    return 2;
  }
  // Palette: 0..199 sky rows, 200..215 stars (dim to bright), 216..219 hills, 220..227 moon.
  std::vector<Rgb> palette(256, Rgb{0, 0, 0});
  for (int y = 0; y < kHeight; ++y) palette[y] = Sky(y / double(kHeight - 1));
  for (int i = 0; i < 16; ++i) {
    const double t = (i + 1) / 16.0;
    palette[200 + i] = Mix({90, 100, 150}, {255, 250, 232}, t);
  }
  for (int i = 0; i < 4; ++i) palette[216 + i] = Mix({10, 10, 26}, {26, 22, 44}, i / 3.0);
  for (int i = 0; i < 8; ++i) palette[220 + i] = Mix({120, 110, 120}, {255, 246, 214}, i / 7.0);

  std::vector<uint8_t> image(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) image[y * kWidth + x] = static_cast<uint8_t>(y);
  }
  // Stars, more and brighter high up where the sky is dark.
  uint32_t state = kSeed;
  for (int i = 0; i < 420; ++i) {
    const int x = static_cast<int>(Unit(state) * kWidth);
    const double depth = Unit(state) * Unit(state);  // crowd towards the top
    const int y = static_cast<int>(depth * kHeight * 0.78);
    const double glow = (1.0 - depth) * (0.35 + 0.65 * Unit(state));
    const int level = std::clamp(static_cast<int>(glow * 16), 0, 15);
    if (image[y * kWidth + x] < 200) image[y * kWidth + x] = static_cast<uint8_t>(200 + level);
    if (level >= 13 && x + 1 < kWidth && y + 1 < kHeight) {  // a few large ones
      for (const auto& [dx, dy] :
           {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && image[ny * kWidth + nx] < 200) {
          image[ny * kWidth + nx] = static_cast<uint8_t>(200 + level / 2);
        }
      }
    }
  }
  // A crescent moon: a disc with a darker disc taken out of it, edges softened.
  const double mx = kWidth * 0.80, my = kHeight * 0.20, mr = 13;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double d = std::hypot(x + 0.5 - mx, y + 0.5 - my);
      const double cut = std::hypot(x + 0.5 - (mx + 6), y + 0.5 - (my - 4));
      const double lit = std::clamp(mr - d + 0.5, 0.0, 1.0) * std::clamp(cut - mr + 0.5, 0.0, 1.0);
      if (lit > 0.05) image[y * kWidth + x] = static_cast<uint8_t>(220 + std::lround(lit * 7));
    }
  }
  // Hills along the bottom.
  for (int x = 0; x < kWidth; ++x) {
    const double top = kHeight - Hills(x);
    for (int y = static_cast<int>(top); y < kHeight; ++y) {
      const double t = std::clamp((y - top) / 24.0, 0.0, 1.0);
      image[y * kWidth + x] = static_cast<uint8_t>(219 - std::lround(t * 3));
    }
  }

  const int stride = (kWidth + 3) / 4 * 4;
  const size_t offBits = 14 + 40 + 256 * 4;
  std::vector<uint8_t> file(offBits + size_t{static_cast<size_t>(stride)} * kHeight, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<uint32_t>(file.size()));
  Put32(file, 10, static_cast<uint32_t>(offBits));
  Put32(file, 14, 40);
  Put32(file, 18, kWidth);
  Put32(file, 22, kHeight);
  Put16(file, 26, 1);
  Put16(file, 28, 8);
  Put32(file, 34, static_cast<uint32_t>(stride * kHeight));
  Put32(file, 38, 2835);  // 72 dpi
  Put32(file, 42, 2835);
  Put32(file, 46, 256);
  for (int i = 0; i < 256; ++i) {
    file[54 + 4 * i + 0] = static_cast<uint8_t>(std::lround(palette[i].b));
    file[54 + 4 * i + 1] = static_cast<uint8_t>(std::lround(palette[i].g));
    file[54 + 4 * i + 2] = static_cast<uint8_t>(std::lround(palette[i].r));
  }
  for (int y = 0; y < kHeight; ++y) {  // bottom row first
    const uint8_t* row = &image[(kHeight - 1 - y) * kWidth];
    std::copy(row, row + kWidth,
              file.begin() + static_cast<long>(offBits + size_t{static_cast<size_t>(y * stride)}));
  }
  FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    if (out) std::fclose(out);
    return 1;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
