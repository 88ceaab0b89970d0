#include "config/config_text.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "clocks/clock_record.h"
#include "config/clock_extension.h"
#include "config/config_file.h"
#include "platform/program_text.h"
#include "platform/translation.h"

namespace {

enum class Kind { kInt8, kUint8, kInt16, kUint16Hex, kUint32, kColor, kRect, kText, kHex };

struct Field {
  const char* name;
  size_t offset;
  size_t size;
  Kind kind;
};

const Field kHeaderFields[] = {
    {"magic", 0, CONFIG_MAGIC_SIZE, Kind::kText},
    {"header.reserved1", 10, 16, Kind::kHex},
    {"windowRect", 26, 8, Kind::kRect},
    {"header.reserved2", 34, 16, Kind::kHex},
    {"textBlock", 50, CONFIG_TEXT_BLOCK_SIZE, Kind::kHex},
    {"count", CONFIG_COUNT_OFFSET, 2, Kind::kInt16},
};

#define RECORD_FIELD(member, kind) \
  { #member, offsetof(ClockRecord, member), sizeof(ClockRecord::member), kind }
#define RULE_FIELDS(rule)                                                  \
  {#rule ".month", offsetof(ClockRecord, rule) + 0, 1, Kind::kInt8},       \
      {#rule ".day", offsetof(ClockRecord, rule) + 1, 1, Kind::kInt8},     \
      {#rule ".week", offsetof(ClockRecord, rule) + 2, 1, Kind::kInt8},    \
      {#rule ".weekday", offsetof(ClockRecord, rule) + 3, 1, Kind::kInt8}, \
      {#rule ".hour", offsetof(ClockRecord, rule) + 4, 1, Kind::kInt8}, {  \
#rule ".reserved", offsetof(ClockRecord, rule) + 5, 1, Kind::kHex      \
  }

const Field kRecordFields[] = {
    RECORD_FIELD(hour, Kind::kInt16),
    RECORD_FIELD(minute, Kind::kInt16),
    RECORD_FIELD(second, Kind::kInt16),
    RECORD_FIELD(gmtOffsetHours, Kind::kInt16),
    RECORD_FIELD(gmtOffsetMinutes, Kind::kInt16),
    RECORD_FIELD(isPm, Kind::kInt16),
    RECORD_FIELD(isNight, Kind::kInt16),
    RECORD_FIELD(style, Kind::kUint16Hex),
    RULE_FIELDS(dstStart),
    RULE_FIELDS(dstEnd),
    RECORD_FIELD(timeValue, Kind::kUint32),
    RECORD_FIELD(dateStyle, Kind::kUint8),
    RECORD_FIELD(reserved1, Kind::kHex),
    RECORD_FIELD(fontHeight, Kind::kInt16),
    RECORD_FIELD(fontWeight, Kind::kInt16),
    RECORD_FIELD(fontItalic, Kind::kUint8),
    RECORD_FIELD(cityName, Kind::kText),
    RECORD_FIELD(rect, Kind::kRect),
    RECORD_FIELD(nightColor, Kind::kColor),
    RECORD_FIELD(dayColor, Kind::kColor),
    RECORD_FIELD(tickColor, Kind::kColor),
    RECORD_FIELD(pointerColor, Kind::kColor),
    RECORD_FIELD(textColor, Kind::kColor),
    RECORD_FIELD(alarmColor, Kind::kColor),
    RECORD_FIELD(dayStart, Kind::kText),
    RECORD_FIELD(nightStart, Kind::kText),
    RECORD_FIELD(dstActive, Kind::kUint8),
    RECORD_FIELD(reserved2, Kind::kHex),
    RECORD_FIELD(bitmapPath, Kind::kText),
    RECORD_FIELD(fontFace, Kind::kText),
};

int16_t ReadInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
uint16_t ReadUint16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadUint32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void WriteUint16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void WriteUint32(uint8_t* p, uint32_t v) {
  WriteUint16(p, v);
  WriteUint16(p + 2, v >> 16);
}

std::string Hex(const uint8_t* p, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 15];
  }
  return s;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Whether a text beyond ASCII reads as its characters: building them back gives the same
// bytes, and none is a control.
bool ShownAsCharacters(std::string_view text) {
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return false;
  }
  const std::u32string chars = ProgramTextDecode(text);
  return std::none_of(chars.begin(), chars.end(), IsControl) && ProgramTextEncode(chars) == text;
}

// Text form when the bytes after the first NUL are all zero: the characters in UTF-8 when
// they build back to the same bytes, else every byte outside printable ASCII escaped.
bool TextForm(const uint8_t* p, size_t n, std::string* out) {
  size_t k = 0;
  while (k < n && p[k] != 0) ++k;
  for (size_t i = k; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  out->clear();
  const std::string_view text(reinterpret_cast<const char*>(p), k);
  if (ShownAsCharacters(text)) {
    for (const char c : ProgramTextToUtf8(text)) {
      if (c == '\\') *out += '\\';
      *out += c;
    }
    return true;
  }
  for (size_t i = 0; i < k; ++i) {
    if (p[i] == '\\') {
      *out += "\\\\";
    } else if (p[i] < 0x20 || p[i] > 0x7E) {
      char esc[5];
      snprintf(esc, sizeof(esc), "\\x%02x", p[i]);
      *out += esc;
    } else {
      *out += static_cast<char>(p[i]);
    }
  }
  return true;
}

void DumpField(const Field& f, const uint8_t* base, std::string* out) {
  const uint8_t* p = base + f.offset;
  char buf[64];
  std::string value;
  std::string name = f.name;
  switch (f.kind) {
    case Kind::kInt8:
      snprintf(buf, sizeof(buf), "%d", static_cast<int8_t>(p[0]));
      value = buf;
      break;
    case Kind::kUint8:
      snprintf(buf, sizeof(buf), "%u", p[0]);
      value = buf;
      break;
    case Kind::kInt16:
      snprintf(buf, sizeof(buf), "%d", ReadInt16(p));
      value = buf;
      break;
    case Kind::kUint16Hex:
      snprintf(buf, sizeof(buf), "0x%04x", ReadUint16(p));
      value = buf;
      break;
    case Kind::kUint32: {
      const uint32_t v = ReadUint32(p);
      const ClockDate d = BreakDownTimeValue(v);
      snprintf(buf, sizeof(buf), "# %04d-%02d-%02d %02d:%02d:%02d\n", d.year, d.month + 1, d.day,
               d.hour, d.minute, d.second);
      *out += buf;
      snprintf(buf, sizeof(buf), "%" PRIu32, v);
      value = buf;
      break;
    }
    case Kind::kColor:
      snprintf(buf, sizeof(buf), "0x%08" PRIx32, ReadUint32(p));
      value = buf;
      break;
    case Kind::kRect:
      snprintf(buf, sizeof(buf), "%d,%d,%d,%d", ReadInt16(p), ReadInt16(p + 2), ReadInt16(p + 4),
               ReadInt16(p + 6));
      value = buf;
      break;
    case Kind::kText:
      if (!TextForm(p, f.size, &value)) {
        name += ":hex";
        value = Hex(p, f.size);
      }
      break;
    case Kind::kHex:
      value = Hex(p, f.size);
      break;
  }
  *out += name + "=" + value + "\n";
}

std::string MicroDegreesText(int32_t v) {
  const int64_t magnitude = v < 0 ? -static_cast<int64_t>(v) : v;
  char buf[24];
  snprintf(buf, sizeof(buf), "%s%" PRId64 ".%06" PRId64, v < 0 ? "-" : "",
           magnitude / kMicroDegrees, magnitude % kMicroDegrees);
  return buf;
}

// A place and the day-and-night choice; a record with neither shows no line of them.
void DumpPlace(const ClockPlace& place, std::string* out) {
  if (place.known != 0) {
    *out += "coordinates=" + MicroDegreesText(place.latitude) + "," +
            MicroDegreesText(place.longitude) + "\n";
  }
  if (place.known != 0 || place.bySun != 0) {
    *out += place.bySun != 0 ? "daylight=sun\n" : "daylight=times\n";
  }
}

}  // namespace

std::string DumpConfigurationText(const uint8_t* data, size_t size) {
  std::string out = "# HORIVAN configuration file\n";
  if (size < CONFIG_RECORDS_OFFSET) {
    out += "# shorter than a header: the bytes as they are\n";
    out += "raw=" + Hex(data, size) + "\n";
    return out;
  }
  for (const Field& f : kHeaderFields) DumpField(f, data, &out);
  const int n = ReadInt16(data + CONFIG_COUNT_OFFSET);
  int whole = 0;
  while (whole < n && size - CONFIG_RECORDS_OFFSET >= (whole + 1) * sizeof(ClockRecord)) ++whole;
  size_t pos = CONFIG_RECORDS_OFFSET + whole * sizeof(ClockRecord);
  // The block of what records hold besides their bytes follows only a whole set of records.
  std::vector<RecordExtension> extensions(static_cast<size_t>(whole) + 1);
  size_t used = 0;
  // A block that the build would not write again byte for byte stays bytes past the records.
  if (whole == n && ParseExtensionBlock(data + pos, size - pos, extensions.data(), whole, &used) &&
      ExtensionBlock(extensions.data(), whole) ==
          std::string(reinterpret_cast<const char*>(data + pos), used)) {
    pos += used;
  } else {
    for (RecordExtension& e : extensions) e = RecordExtension{};
  }
  for (int i = 0; i < whole; ++i) {
    out += "\n[record " + std::to_string(i) + "]\n";
    for (const Field& f : kRecordFields) {
      DumpField(f, data + CONFIG_RECORDS_OFFSET + i * sizeof(ClockRecord), &out);
    }
    if (extensions[i].zone[0] != '\0') out += std::string("zone=") + extensions[i].zone + "\n";
    DumpPlace(extensions[i].place, &out);
  }
  if (pos < size) {
    out += "\n# bytes past the records\n";
    out += "trailing=" + Hex(data + pos, size - pos) + "\n";
  }
  return out;
}

namespace {

bool ParseHex(const std::string& s, std::vector<uint8_t>* out) {
  if (s.size() % 2 != 0) return false;
  out->clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    int v = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = s[i + j];
      int d;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      } else {
        return false;
      }
      v = v * 16 + d;
    }
    out->push_back(static_cast<uint8_t>(v));
  }
  return true;
}

// Escapes are bytes as they stand; a text without byte escapes that goes beyond ASCII is
// UTF-8 (as a dump writes it) or, when it is not valid UTF-8, Windows-1252, and is kept as
// program text.
bool ParseText(const std::string& s, std::vector<uint8_t>* out) {
  out->clear();
  bool byteEscapes = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out->push_back(static_cast<uint8_t>(s[i]));
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '\\') {
      out->push_back('\\');
      ++i;
    } else if (i + 3 < s.size() && s[i + 1] == 'x') {
      std::vector<uint8_t> byte;
      if (!ParseHex(s.substr(i + 2, 2), &byte)) return false;
      out->push_back(byte[0]);
      byteEscapes = true;
      i += 3;
    } else {
      return false;
    }
  }
  if (!byteEscapes) {
    const std::string text = ProgramTextFromFile(
        std::string_view(reinterpret_cast<const char*>(out->data()), out->size()));
    out->assign(text.begin(), text.end());
  }
  return true;
}

bool ParseInteger(const std::string& s, long long low, long long high, long long* v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long x = strtoll(s.c_str(), &end, 0);
  if (errno != 0 || end == s.c_str() || *end != '\0' || x < low || x > high) return false;
  *v = x;
  return true;
}

bool StoreField(const Field& f, bool hexForm, const std::string& value, uint8_t* base) {
  uint8_t* p = base + f.offset;
  long long v = 0;
  std::vector<uint8_t> bytes;
  if (hexForm) {
    if (f.kind != Kind::kText || !ParseHex(value, &bytes) || bytes.size() != f.size) return false;
    memcpy(p, bytes.data(), f.size);
    return true;
  }
  switch (f.kind) {
    case Kind::kInt8:
      if (!ParseInteger(value, -128, 127, &v)) return false;
      p[0] = static_cast<uint8_t>(v);
      return true;
    case Kind::kUint8:
      if (!ParseInteger(value, 0, 255, &v)) return false;
      p[0] = static_cast<uint8_t>(v);
      return true;
    case Kind::kInt16:
      if (!ParseInteger(value, -32768, 32767, &v)) return false;
      WriteUint16(p, static_cast<uint32_t>(v));
      return true;
    case Kind::kUint16Hex:
      if (!ParseInteger(value, 0, 0xFFFF, &v)) return false;
      WriteUint16(p, static_cast<uint32_t>(v));
      return true;
    case Kind::kUint32:
    case Kind::kColor:
      if (!ParseInteger(value, 0, 0xFFFFFFFFLL, &v)) return false;
      WriteUint32(p, static_cast<uint32_t>(v));
      return true;
    case Kind::kRect: {
      long long r[4];
      size_t start = 0;
      for (int i = 0; i < 4; ++i) {
        const size_t comma = value.find(',', start);
        if ((i < 3) != (comma != std::string::npos)) return false;
        const std::string part =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!ParseInteger(part, -32768, 32767, &r[i])) return false;
        start = comma + 1;
      }
      for (int i = 0; i < 4; ++i) WriteUint16(p + 2 * i, static_cast<uint32_t>(r[i]));
      return true;
    }
    case Kind::kText:
      if (!ParseText(value, &bytes) || bytes.size() > f.size) return false;
      memset(p, 0, f.size);
      if (!bytes.empty()) memcpy(p, bytes.data(), bytes.size());
      return true;
    case Kind::kHex:
      if (!ParseHex(value, &bytes) || bytes.size() != f.size) return false;
      memcpy(p, bytes.data(), f.size);
      return true;
  }
  return false;
}

// Degrees with at most six decimals, as exact micro-degrees: "-21.9426", "64", "0.5".
bool ParseMicroDegrees(const std::string& s, long long limit, int32_t* out) {
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++i;
  long long whole = 0, fraction = 0;
  size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 4; ++i, ++digits)
    whole = whole * 10 + (s[i] - '0');
  if (digits == 0) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t decimals = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && decimals < 6; ++i, ++decimals)
      fraction = fraction * 10 + (s[i] - '0');
    if (decimals == 0) return false;
    for (; decimals < 6; ++decimals) fraction *= 10;
  }
  if (i != s.size()) return false;
  const long long value = whole * kMicroDegrees + fraction;
  if (value > limit * kMicroDegrees) return false;
  *out = static_cast<int32_t>(negative ? -value : value);
  return true;
}

bool ParseCoordinates(const std::string& value, ClockPlace* place) {
  const size_t comma = value.find(',');
  if (comma == std::string::npos) return false;
  int32_t latitude = 0, longitude = 0;
  if (!ParseMicroDegrees(value.substr(0, comma), 90, &latitude) ||
      !ParseMicroDegrees(value.substr(comma + 1), 180, &longitude)) {
    return false;
  }
  place->known = 1;
  place->latitude = latitude;
  place->longitude = longitude;
  return true;
}

bool IsRuleReserved(const Field& f) {
  return f.offset == offsetof(ClockRecord, dstStart) + 5 ||
         f.offset == offsetof(ClockRecord, dstEnd) + 5;
}

const Field* FindField(const Field* fields, size_t count, const std::string& name) {
  for (size_t i = 0; i < count; ++i) {
    if (name == fields[i].name) return &fields[i];
  }
  return nullptr;
}

}  // namespace

bool BuildConfigurationFromText(const std::string& text, std::vector<uint8_t>* out,
                                std::string* error) {
  uint8_t header[CONFIG_RECORDS_OFFSET] = {};
  memcpy(header, "CLOCKSV201", CONFIG_MAGIC_SIZE);
  std::vector<ClockRecord> records;
  std::vector<RecordExtension> extensions;
  std::vector<uint8_t> trailing;
  std::vector<uint8_t> raw;
  bool haveRaw = false;
  bool haveCount = false;
  int lineNumber = 0;
  // Each message names its line ("line 4: bad value for ...") in the user's language.
  auto fail = [&](const std::string& message) {
    if (error != nullptr) *error = message;
    return false;
  };

  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    const std::string at = std::to_string(lineNumber);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      const std::string expected = "[record " + std::to_string(records.size()) + "]";
      if (line != expected) {
        return fail(TranslateFormat("line %s: expected \"%s\"", {at, expected}));
      }
      records.emplace_back();
      extensions.emplace_back();
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      return fail(TranslateFormat("line %s: expected name=value", {at}));
    }
    std::string name = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    bool hexForm = false;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ":hex") == 0) {
      hexForm = true;
      name.resize(name.size() - 4);
    }
    if (records.empty() && name == "raw") {
      if (!ParseHex(value, &raw)) {
        return fail(TranslateFormat("line %s: raw needs hex digits", {at}));
      }
      haveRaw = true;
      continue;
    }
    if (name == "trailing") {
      if (!ParseHex(value, &trailing)) {
        return fail(TranslateFormat("line %s: trailing needs hex digits", {at}));
      }
      continue;
    }
    if (!records.empty() && name == "zone") {
      const bool plain = !value.empty() && value.size() < ZONE_NAME_SIZE &&
                         value.find_first_of(" \t\\") == std::string::npos;
      if (!plain) return fail(TranslateFormat("line %s: bad zone name: %s", {at, value}));
      SetMemberString(extensions.back().zone, ZONE_NAME_SIZE, value.c_str());
      continue;
    }
    if (!records.empty() && name == "coordinates") {
      if (!ParseCoordinates(value, &extensions.back().place)) {
        return fail(
            TranslateFormat("line %s: bad coordinates, LAT,LON in degrees: %s", {at, value}));
      }
      continue;
    }
    if (!records.empty() && name == "daylight") {
      if (value != "sun" && value != "times") {
        return fail(TranslateFormat("line %s: daylight is sun or times: %s", {at, value}));
      }
      extensions.back().place.bySun = value == "sun" ? 1 : 0;
      continue;
    }
    const Field* field =
        records.empty()
            ? FindField(kHeaderFields, sizeof(kHeaderFields) / sizeof(kHeaderFields[0]), name)
            : FindField(kRecordFields, sizeof(kRecordFields) / sizeof(kRecordFields[0]), name);
    if (field == nullptr) {
      return fail(TranslateFormat("line %s: unknown name \"%s\"", {at, name}));
    }
    uint8_t* base = records.empty() ? header : reinterpret_cast<uint8_t*>(&records.back());
    // Texts dumped before rules had a switch hour name both bytes "reserved".
    const Field legacy = {field->name, field->offset - 1, 2, Kind::kHex};
    if (IsRuleReserved(*field) && !hexForm && value.size() == 4) field = &legacy;
    if (!StoreField(*field, hexForm, value, base)) {
      return fail(TranslateFormat("line %s: bad value for \"%s\": %s", {at, name, value}));
    }
    if (records.empty() && name == "count") haveCount = true;
  }

  out->clear();
  if (haveRaw) {
    *out = raw;
    return true;
  }
  if (!haveCount) WriteUint16(header + CONFIG_COUNT_OFFSET, static_cast<uint32_t>(records.size()));
  out->insert(out->end(), header, header + sizeof(header));
  for (const ClockRecord& r : records) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
    out->insert(out->end(), p, p + sizeof(r));
  }
  const std::string block = ExtensionBlock(extensions.data(), static_cast<int>(extensions.size()));
  out->insert(out->end(), block.begin(), block.end());
  out->insert(out->end(), trailing.begin(), trailing.end());
  return true;
}
