#include "config/clock_extension.h"

#include <cstring>
#include <vector>

namespace {

constexpr size_t kHeaderSize = EXTENSION_MAGIC_SIZE + 4;

unsigned ReadUint16(const uint8_t* p) { return p[0] | (p[1] << 8); }

int32_t ReadInt32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                              (static_cast<uint32_t>(p[3]) << 24));
}

void AppendUint16(std::string* out, size_t v) {
  *out += static_cast<char>(v & 0xFF);
  *out += static_cast<char>((v >> 8) & 0xFF);
}

void AppendInt32(std::string* out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  AppendUint16(out, u & 0xFFFF);
  AppendUint16(out, u >> 16);
}

constexpr size_t kPlaceSize = 8;

// A zone name is a plain printable name that fits a binding.
bool ValidZone(const uint8_t* p, size_t length) {
  if (length == 0 || length >= ZONE_NAME_SIZE) return false;
  for (size_t i = 0; i < length; ++i) {
    if (p[i] <= ' ' || p[i] >= 0x7F) return false;
  }
  return true;
}

bool ParseFields(const uint8_t* p, size_t length, RecordExtension* out) {
  size_t pos = 0;
  while (pos < length) {
    if (length - pos < 2) return false;
    const uint8_t tag = p[pos];
    const size_t size = p[pos + 1];
    pos += 2;
    if (length - pos < size) return false;
    if (tag == EXTENSION_TAG_ZONE) {
      if (!ValidZone(p + pos, size)) return false;
      if (out != nullptr) {
        memcpy(out->zone, p + pos, size);
        out->zone[size] = '\0';
      }
    } else if (tag == EXTENSION_TAG_PLACE) {
      if (size != kPlaceSize) return false;
      const int32_t latitude = ReadInt32(p + pos), longitude = ReadInt32(p + pos + 4);
      if (!ValidClockPlace(latitude, longitude)) return false;
      if (out != nullptr) {
        out->place.known = 1;
        out->place.latitude = latitude;
        out->place.longitude = longitude;
      }
    } else if (tag == EXTENSION_TAG_DAYLIGHT) {
      if (size != 1 || p[pos] > 1) return false;
      if (out != nullptr) out->place.bySun = p[pos];
    }
    pos += size;
  }
  return true;
}

}  // namespace

bool ParseExtensionBlock(const uint8_t* data, size_t size, RecordExtension* out, int capacity,
                         size_t* used) {
  for (int i = 0; i < capacity; ++i) out[i] = RecordExtension{};
  if (data == nullptr || size < kHeaderSize ||
      memcmp(data, EXTENSION_MAGIC, EXTENSION_MAGIC_SIZE) != 0 ||
      ReadUint16(data + EXTENSION_MAGIC_SIZE) != EXTENSION_VERSION) {
    return false;
  }
  const unsigned count = ReadUint16(data + EXTENSION_MAGIC_SIZE + 2);
  size_t pos = kHeaderSize;
  for (unsigned i = 0; i < count; ++i) {
    if (size - pos < 2) return false;
    const size_t length = ReadUint16(data + pos);
    pos += 2;
    if (size - pos < length) return false;
    RecordExtension* record = static_cast<int>(i) < capacity ? &out[i] : nullptr;
    if (!ParseFields(data + pos, length, record)) {
      for (int k = 0; k < capacity; ++k) out[k] = RecordExtension{};
      return false;
    }
    pos += length;
  }
  if (used != nullptr) *used = pos;
  return true;
}

namespace {

std::string RecordFields(const RecordExtension& record) {
  std::string fields;
  const size_t zone = strnlen(record.zone, ZONE_NAME_SIZE - 1);
  if (zone != 0) {
    fields += static_cast<char>(EXTENSION_TAG_ZONE);
    fields += static_cast<char>(zone);
    fields.append(record.zone, zone);
  }
  if (record.place.known != 0) {
    fields += static_cast<char>(EXTENSION_TAG_PLACE);
    fields += static_cast<char>(kPlaceSize);
    AppendInt32(&fields, record.place.latitude);
    AppendInt32(&fields, record.place.longitude);
  }
  if (record.place.bySun != 0) {
    fields += static_cast<char>(EXTENSION_TAG_DAYLIGHT);
    fields += static_cast<char>(1);
    fields += static_cast<char>(1);
  }
  return fields;
}

}  // namespace

std::string ExtensionBlock(const RecordExtension* records, int count) {
  std::vector<std::string> fields(count > 0 ? static_cast<size_t>(count) : 0);
  bool any = false;
  for (int i = 0; i < count; ++i) {
    fields[i] = RecordFields(records[i]);
    any = any || !fields[i].empty();
  }
  if (!any) return {};
  std::string block(EXTENSION_MAGIC, EXTENSION_MAGIC_SIZE);
  AppendUint16(&block, EXTENSION_VERSION);
  AppendUint16(&block, static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    AppendUint16(&block, fields[i].size());
    block += fields[i];
  }
  return block;
}
