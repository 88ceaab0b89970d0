// horiv-config: configuration files as text and back.
//   horiv-config dump FILE        every header field and record member, one name=value a line
//   horiv-config build TEXT OUT   such a text back into a file, byte for byte
// FILE and TEXT may be "-" for standard input; other inputs must be regular files. "--" ends
// the options (there are none), so a later name may begin with '-'. OUT is replaced only once
// the new file is complete on disk: a failure or a kill leaves the old file whole. Exit 0 on
// success, 1 when a file cannot be read or written, 2 for a bad command line or text.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/config_text.h"
#include "platform/translation.h"
#include "platform/win.h"

namespace {

constexpr size_t kMaxInput = 64u << 20;

int Usage() {
  fputs(TranslateText("usage: horiv-config dump FILE\n"
                      "       horiv-config build TEXT OUT\n"),
        stderr);
  return 2;
}

bool ReadInput(const char* name, std::string* data) {
  FILE* f = strcmp(name, "-") == 0 ? stdin : OpenRegularFile(name, "rb");
  if (f == nullptr) {
    const char* why = errno == EINVAL
                          ? TranslateText("not a regular file (\"-\" reads standard input)")
                          : strerror(errno);
    fputs(TranslateFormat("horiv-config: cannot open %s: %s\n", {name, why}).c_str(), stderr);
    return false;
  }
  char buf[65536];
  size_t n;
  bool ok = true;
  while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
    data->append(buf, n);
    if (data->size() > kMaxInput) {
      fputs(TranslateFormat("horiv-config: %s is larger than %s bytes\n",
                            {name, std::to_string(kMaxInput)})
                .c_str(),
            stderr);
      ok = false;
      break;
    }
  }
  if (ok && ferror(f)) {
    fputs(TranslateFormat("horiv-config: cannot read %s\n", {name}).c_str(), stderr);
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
  const int result = SaveFileSafely(outName, bytes.data(), static_cast<DWORD>(bytes.size()));
  if (result == SAVE_FOREIGN_LINK) {
    fputs(TranslateFormat("horiv-config: not writing %s: it is a link that another user made in "
                          "a shared folder\n",
                          {outName})
              .c_str(),
          stderr);
    return 1;
  }
  if (result != 0) {
    const std::string text = result == 1
                                 ? TranslateFormat("horiv-config: cannot create %s\n", {outName})
                                 : TranslateFormat("horiv-config: cannot write %s\n", {outName});
    fputs(text.c_str(), stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit fails the write that passes it, which the save reports; the signal
  // would end the program with nothing said.
  signal(SIGXFSZ, SIG_IGN);
  const char* words[3] = {};
  int count = 0;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (options && strcmp(arg, "--") == 0) {
      options = false;
      continue;
    }
    if (options && arg[0] == '-' && arg[1] != '\0') {
      fputs(TranslateFormat("horiv-config: unknown option %s\n", {arg}).c_str(), stderr);
      return Usage();
    }
    if (count == 3) return Usage();
    words[count++] = arg;
  }
  if (count == 2 && strcmp(words[0], "dump") == 0) return Dump(words[1]);
  if (count == 3 && strcmp(words[0], "build") == 0) return Build(words[1], words[2]);
  return Usage();
}
