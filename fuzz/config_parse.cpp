// ParseTimeOfDay and the day/night test on any text, and the profile reader on any INI text.
#include <cstring>
#include <string>

#include "clocks/clock_record.h"
#include "platform/kernel/kernel_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  for (int length : {5, 20, static_cast<int>(size)}) {
    // Copied so that a read past the given bytes is caught.
    const size_t n = static_cast<size_t>(length) < size ? static_cast<size_t>(length) : size;
    std::string copy(text, n);
    int16_t h, m, s;
    ParseTimeOfDay(copy.data(), static_cast<int>(n), &h, &m, &s);
  }
  ClockRecord r;
  if (size >= 10) {
    memcpy(r.dayStart, data, 5);
    memcpy(r.nightStart, data + 5, 5);
    r.hour = static_cast<int16_t>(data[0] % 24);
    r.minute = static_cast<int16_t>(data[1] % 60);
    UpdateDayNight(r);
  }

  std::string value;
  horiv_kernel::FindProfileValue(text, size, "HORIVAN", "User Configuration Directory", &value);
  horiv_kernel::FindProfileValue(text, size, "", "", &value);
  return 0;
}
