// horiv-config: configuration files as text and back.
//   horiv-config dump FILE        every header field and record member, one name=value a line
//   horiv-config build TEXT OUT   such a text back into a file, byte for byte
// FILE and TEXT may be "-" for standard input. Exit 0 on success, 1 when a file cannot be
// read or written, 2 for a bad command line or text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/config_text.h"

namespace {

constexpr size_t kMaxInput = 64u << 20;

int Usage() {
  fprintf(stderr,
          "usage: horiv-config dump FILE\n"
          "       horiv-config build TEXT OUT\n");
  return 2;
}

bool ReadInput(const char* name, std::string* data) {
  FILE* f = strcmp(name, "-") == 0 ? stdin : fopen(name, "rb");
  if (f == nullptr) {
    fprintf(stderr, "horiv-config: cannot open %s: %s\n", name, strerror(errno));
    return false;
  }
  char buf[65536];
  size_t n;
  bool ok = true;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
    data->append(buf, n);
    if (data->size() > kMaxInput) {
      fprintf(stderr, "horiv-config: %s is larger than %zu bytes\n", name, kMaxInput);
      ok = false;
      break;
    }
  }
  if (ok && ferror(f)) {
    fprintf(stderr, "horiv-config: cannot read %s\n", name);
    ok = false;
  }
  if (f != stdin) fclose(f);
  return ok;
}

int Dump(const char* name) {
  std::string data;
  if (!ReadInput(name, &data)) return 1;
  const std::string text =
      DumpConfigurationText(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  if (fwrite(text.data(), 1, text.size(), stdout) != text.size() || fflush(stdout) != 0) return 1;
  return 0;
}

int Build(const char* textName, const char* outName) {
  std::string text;
  if (!ReadInput(textName, &text)) return 1;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!BuildConfigurationFromText(text, &bytes, &error)) {
    fprintf(stderr, "horiv-config: %s: %s\n", textName, error.c_str());
    return 2;
  }
  FILE* f = fopen(outName, "wb");
  if (f == nullptr) {
    fprintf(stderr, "horiv-config: cannot create %s: %s\n", outName, strerror(errno));
    return 1;
  }
  const bool written = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (fclose(f) != 0 || !written) {
    fprintf(stderr, "horiv-config: cannot write %s\n", outName);
    remove(outName);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "dump") == 0) return Dump(argv[2]);
  if (argc == 4 && strcmp(argv[1], "build") == 0) return Build(argv[2], argv[3]);
  return Usage();
}
