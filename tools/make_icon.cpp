// Draws the program's icon, a clock face at ten past ten, and writes it in every form the
// program and the desktop use: an SVG, antialiased PNGs at 32 and 128 pixels, and the
// 32x32 icon resource "TEVARO" in the 16 standard VGA colours as C++ data.
//
//   horiv-make-icon ICON_DIR ICON_CPP
//
// writes ICON_DIR/horivan.svg, ICON_DIR/horivan-32.png, ICON_DIR/horivan-128.png and
// ICON_CPP. The outputs are committed; run the horiv-icon target after changing the drawing.
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The drawing lives on a 128-unit square, the size of the largest PNG.
constexpr double kUnits = 128.0;
constexpr double kCentre = 64.0;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  uint8_t r, g, b;
};

// Colours of the 16-colour VGA palette, so the resource image needs no further mapping.
constexpr Rgb kBlack = {0x00, 0x00, 0x00};
constexpr Rgb kNavy = {0x00, 0x00, 0x80};
constexpr Rgb kBlue = {0x00, 0x00, 0xFF};
constexpr Rgb kDarkGray = {0x80, 0x80, 0x80};
constexpr Rgb kRed = {0xFF, 0x00, 0x00};
constexpr Rgb kYellow = {0xFF, 0xFF, 0x00};
constexpr Rgb kWhite = {0xFF, 0xFF, 0xFF};

constexpr Rgb kVgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// A disk (x0, y0, radius) or a stroke with round caps from (x0, y0) to (x1, y1).
struct Shape {
  bool disk;
  double x0, y0, x1, y1;
  double size;  // radius of a disk, width of a stroke
  Rgb colour;
};

Shape Disk(double r, Rgb colour) { return {true, kCentre, kCentre, 0, 0, r, colour}; }

// A stroke along the ray at `degrees` clockwise from twelve o'clock, between two radii.
Shape Ray(double degrees, double from, double to, double width, Rgb colour) {
  double a = degrees * kPi / 180.0;
  double dx = std::sin(a), dy = -std::cos(a);
  return {
      false, kCentre + dx * from, kCentre + dy * from, kCentre + dx * to, kCentre + dy * to, width,
      colour};
}

// Back to front: bezel, face, hour marks, hands, centre cap.
std::vector<Shape> Drawing() {
  std::vector<Shape> shapes = {Disk(61, kNavy), Disk(56, kBlue), Disk(51, kWhite)};
  for (int hour = 0; hour < 12; ++hour) {
    if (hour % 3 == 0) {
      shapes.push_back(Ray(hour * 30.0, 33, 44, 9, kNavy));
    } else {
      shapes.push_back(Ray(hour * 30.0, 39, 44, 6, kDarkGray));
    }
  }
  shapes.push_back(Ray(305, -4, 26, 10, kBlack));  // hour hand at 10:10
  shapes.push_back(Ray(60, -4, 40, 7, kBlack));    // minute hand
  shapes.push_back(Ray(210, -8, 42, 4, kRed));     // second hand
  shapes.push_back(Disk(6, kRed));
  shapes.push_back(Disk(2.5, kYellow));
  return shapes;
}

bool Inside(const Shape& s, double x, double y) {
  if (s.disk) return (x - s.x0) * (x - s.x0) + (y - s.y0) * (y - s.y0) <= s.size * s.size;
  double vx = s.x1 - s.x0, vy = s.y1 - s.y0;
  double t = ((x - s.x0) * vx + (y - s.y0) * vy) / (vx * vx + vy * vy);
  t = std::fmax(0.0, std::fmin(1.0, t));
  double px = s.x0 + t * vx - x, py = s.y0 + t * vy - y;
  return px * px + py * py <= s.size * s.size / 4;
}

// Share of an output pixel that a shape covers, from 8x8 samples.
double Coverage(const Shape& s, int px, int py, double scale) {
  constexpr int kSamples = 8;
  int hits = 0;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      double x = (px + (i + 0.5) / kSamples) * scale;
      double y = (py + (j + 0.5) / kSamples) * scale;
      hits += Inside(s, x, y);
    }
  }
  return hits / double(kSamples * kSamples);
}

// Straight-alpha RGBA, top row first.
struct Image {
  int size;
  std::vector<uint8_t> rgba;
};

// Antialiased: each shape is laid over what is below by its coverage.
Image RenderSmooth(const std::vector<Shape>& shapes, int size) {
  Image image{size, std::vector<uint8_t>(size * size * 4)};
  double scale = kUnits / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;  // premultiplied
      for (const Shape& s : shapes) {
        double c = Coverage(s, x, y, scale);
        r = s.colour.r * c + r * (1 - c);
        g = s.colour.g * c + g * (1 - c);
        b = s.colour.b * c + b * (1 - c);
        a = c + a * (1 - c);
      }
      uint8_t* p = &image.rgba[(y * size + x) * 4];
      p[0] = a > 0 ? uint8_t(std::lround(r / a)) : 0;
      p[1] = a > 0 ? uint8_t(std::lround(g / a)) : 0;
      p[2] = a > 0 ? uint8_t(std::lround(b / a)) : 0;
      p[3] = uint8_t(std::lround(a * 255));
    }
  }
  return image;
}

// Without antialiasing: a shape owns a pixel it covers at least half of, so every pixel
// is transparent or one palette colour.
Image RenderPalette(const std::vector<Shape>& shapes, int size) {
  Image image{size, std::vector<uint8_t>(size * size * 4)};
  double scale = kUnits / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = &image.rgba[(y * size + x) * 4];
      for (const Shape& s : shapes) {
        if (Coverage(s, x, y, scale) >= 0.5) {
          p[0] = s.colour.r, p[1] = s.colour.g, p[2] = s.colour.b, p[3] = 0xFF;
        }
      }
    }
  }
  return image;
}

bool InPalette(const uint8_t* p) {
  for (const Rgb& c : kVgaPalette) {
    if (c.r == p[0] && c.g == p[1] && c.b == p[2]) return true;
  }
  return false;
}

std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

std::string Svg(const std::vector<Shape>& shapes) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
      "viewBox=\"0 0 128 128\">\n"
      "  <title>HORIVAN</title>\n";
  char line[256];
  for (const Shape& s : shapes) {
    if (s.disk) {
      std::snprintf(line, sizeof line, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n",
                    s.x0, s.y0, s.size, Hex(s.colour).c_str());
    } else {
      std::snprintf(line, sizeof line,
                    "  <line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
                    "stroke-width=\"%g\" stroke-linecap=\"round\"/>\n",
                    s.x0, s.y0, s.x1, s.y1, Hex(s.colour).c_str(), s.size);
    }
    svg += line;
  }
  return svg + "</svg>\n";
}

bool WritePng(const std::string& path, const Image& image) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, image.size, image.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.size; ++y) {
      png_write_row(png, &image.rgba[y * image.size * 4]);
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 && ok;
}

std::string IconSource(const Image& image) {
  std::string text =
      "// The program's icon \"TEVARO\": a clock face at ten past ten in the 16 VGA colours,\n"
      "// 0xAARRGGBB, top row first. Written by tools/make_icon.cpp (target horiv-icon) from\n"
      "// the same drawing as the desktop icon; regenerate it rather than edit it.\n"
      "#include \"resources/resources.h\"\n"
      "\n"
      "namespace {\n"
      "\n"
      "constexpr uint32_t kTevaroPixels[32 * 32] = {\n";
  char word[16];
  for (int i = 0; i < image.size * image.size; ++i) {
    const uint8_t* p = &image.rgba[i * 4];
    uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    std::snprintf(word, sizeof word, "%s0x%08X,", i % 8 == 0 ? "    " : " ", argb);
    text += word;
    if (i % 8 == 7) text += "\n";
  }
  text +=
      "};\n"
      "\n"
      "const RES_ICON kIcons[] = {{\"TEVARO\", 32, 32, kTevaroPixels}};\n"
      "\n"
      "}  // namespace\n"
      "\n"
      "const RESOURCE_TABLE iconResources = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,"
      " kIcons, 1};\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ICON_DIR ICON_CPP\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  std::vector<Shape> shapes = Drawing();
  Image resource = RenderPalette(shapes, 32);
  for (int i = 0; i < 32 * 32; ++i) {
    const uint8_t* p = &resource.rgba[i * 4];
    if (p[3] != 0 && !InPalette(p)) {
      std::fprintf(stderr, "%s: pixel %d is not a VGA colour\n", argv[0], i);
      return 1;
    }
  }
  struct Output {
    std::string path;
    bool ok;
  } outputs[] = {
      {dir + "/horivan.svg", WriteText(dir + "/horivan.svg", Svg(shapes))},
      {dir + "/horivan-32.png", WritePng(dir + "/horivan-32.png", RenderSmooth(shapes, 32))},
      {dir + "/horivan-128.png", WritePng(dir + "/horivan-128.png", RenderSmooth(shapes, 128))},
      {argv[2], WriteText(argv[2], IconSource(resource))},
  };
  int status = 0;
  for (const Output& out : outputs) {
    if (!out.ok) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], out.path.c_str());
      status = 1;
    }
  }
  return status;
}
