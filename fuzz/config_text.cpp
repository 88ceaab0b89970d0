// The text form: any text builds or is refused; any built file dumps and builds back the same.
#include "config/config_text.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes;
  std::string error;
  BuildConfigurationFromText(std::string(reinterpret_cast<const char*>(data), size), &bytes,
                             &error);
  const std::string text = DumpConfigurationText(data, size);
  std::vector<uint8_t> back;
  if (!BuildConfigurationFromText(text, &back, &error) ||
      back != std::vector<uint8_t>(data, data + size)) {
    __builtin_trap();
  }
  return 0;
}
