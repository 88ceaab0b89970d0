#include "tools/city_sources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/win.h"

namespace {

constexpr size_t kFileLimit = 64u << 20;  // far above any locations database

bool ReadWhole(const std::string& path, std::string* text) {
  FILE* file = OpenRegularFile(path.c_str(), "rb");
  if (!file) return false;
  char buffer[65536];
  size_t n;
  text->clear();
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0 && text->size() <= kFileLimit)
    text->append(buffer, n);
  const bool ok = !ferror(file) && text->size() <= kFileLimit;
  fclose(file);
  return ok;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Calls take(fields) for every line that is neither empty nor a comment.
template <typename Take>
bool ForEachTableLine(const std::string& path, Take take) {
  std::string text;
  if (!ReadWhole(path, &text)) return false;
  for (const std::string& line : Split(text, '\n')) {
    if (line.empty() || line[0] == '#') continue;
    if (!take(Split(line, '\t'))) return false;
  }
  return true;
}

std::string DecodeEntities(const std::string& text) {
  static const struct {
    const char* entity;
    char c;
  } kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    bool decoded = false;
    for (const auto& e : kEntities) {
      const size_t n = strlen(e.entity);
      if (text.compare(i, n, e.entity) == 0) {
        out += e.c;
        i += n;
        decoded = true;
        break;
      }
    }
    if (!decoded) out += text[i++];
  }
  return out;
}

// One country, state or city being read, with the children the list needs.
struct Element {
  std::string tag;
  std::string name, iso, tzHint, latitude, longitude, context;
  std::vector<std::string> timezones;
};

// The value of attribute in a tag's text, entities decoded; "" without it.
std::string AttributeOf(const std::string& tag, const char* attribute) {
  const std::string key = std::string(" ") + attribute + "=\"";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return "";
  const size_t start = at + key.size();
  const size_t end = tag.find('"', start);
  return end == std::string::npos ? "" : DecodeEntities(tag.substr(start, end - start));
}

// One part of an ISO 6709 place ("+4852", "+1394441": degrees, minutes, seconds) in decimal
// degrees; false unless it has degreeDigits digits then two or four more.
bool DecimalDegrees(const std::string& part, size_t degreeDigits, std::string* out) {
  if (part.size() < 2 || (part[0] != '+' && part[0] != '-')) return false;
  const std::string digits = part.substr(1);
  if (digits.size() != degreeDigits + 2 && digits.size() != degreeDigits + 4) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  double value = atoi(digits.substr(0, degreeDigits).c_str()) +
                 atoi(digits.substr(degreeDigits, 2).c_str()) / 60.0;
  if (digits.size() == degreeDigits + 4)
    value += atoi(digits.substr(degreeDigits + 2).c_str()) / 3600.0;
  char text[32];
  snprintf(text, sizeof text, "%.6f", part[0] == '-' ? -value : value);
  *out = text;
  return true;
}

// A zone table's place of a zone ("+4852+00220") as decimal latitude and longitude; both
// empty when it is no such place.
void ZonePlace(const std::string& iso6709, std::string* latitude, std::string* longitude) {
  const size_t split = iso6709.find_first_of("+-", 1);
  if (split == std::string::npos || !DecimalDegrees(iso6709.substr(0, split), 2, latitude) ||
      !DecimalDegrees(iso6709.substr(split), 3, longitude)) {
    latitude->clear();
    longitude->clear();
  }
}

uint32_t Word(const std::string& data, size_t at, bool swapped) {
  uint32_t w;
  memcpy(&w, data.data() + at, 4);
  return swapped ? __builtin_bswap32(w) : w;
}

}  // namespace

// A scanner over the tags rather than a full XML parser: the database is machine-written,
// and only element names, one attribute and plain text are needed. Every search is bounded
// by the text's end, so a damaged file yields fewer cities, never a read past it.
bool ReadLocationsXml(const std::string& path, std::vector<SourceCity>* cities) {
  std::string xml;
  if (!ReadWhole(path, &xml)) return false;
  std::vector<Element> open;  // the country, state and city elements around the cursor
  std::vector<std::string> tags;
  std::string text;
  size_t at = 0;
  while ((at = xml.find('<', at)) != std::string::npos) {
    const size_t close = xml.find('>', at);
    if (close == std::string::npos) break;
    if (xml.compare(at, 4, "<!--") == 0) {
      const size_t end = xml.find("-->", at + 4);
      if (end == std::string::npos) break;
      at = end + 3;
      continue;
    }
    const std::string tag = xml.substr(at + 1, close - at - 1);
    at = close + 1;
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    if (tag[0] == '/') {
      const std::string name = tag.substr(1);
      if (!tags.empty() && tags.back() == name) tags.pop_back();
      if (!open.empty() && open.back().tag == name) {
        const Element done = open.back();
        open.pop_back();
        if (name == "city") {
          SourceCity city{done.name,      "",          "", "", done.tzHint, done.latitude,
                          done.longitude, done.context};
          for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (it->tag == "state" && city.state.empty()) city.state = it->name;
            if (it->tag == "state" && city.zone.empty()) city.zone = it->tzHint;
            if (it->tag == "country") {
              city.country = it->name;
              city.iso = it->iso;
              if (city.zone.empty()) city.zone = it->tzHint;
              if (city.zone.empty() && it->timezones.size() == 1) city.zone = it->timezones[0];
            }
          }
          if (!city.name.empty() && !city.zone.empty()) cities->push_back(city);
        }
      }
      continue;
    }
    const bool selfClosing = tag.back() == '/';
    const std::string name = tag.substr(0, tag.find_first_of(" \t\n/"));
    if (name == "timezone" && !open.empty() && !tags.empty() && tags.back() == "timezones") {
      const size_t id = tag.find("id=\"");
      const size_t end = id == std::string::npos ? id : tag.find('"', id + 4);
      if (end != std::string::npos)
        open.back().timezones.push_back(tag.substr(id + 4, end - id - 4));
    }
    if (selfClosing) continue;
    tags.push_back(name);
    if (name == "country" || name == "state" || name == "city") {
      open.push_back({name, "", "", "", "", "", "", {}});
      continue;
    }
    // The text of a direct child of the innermost country, state or city.
    if (open.empty() || tags.size() < 2 || tags[tags.size() - 2] != open.back().tag) continue;
    const size_t end = xml.find('<', at);
    if (end == std::string::npos) break;
    const std::string value = DecodeEntities(xml.substr(at, end - at));
    Element& element = open.back();
    const bool translated = tag.find("xml:lang") != std::string::npos;
    if ((name == "_name" || (name == "name" && !translated)) && element.name.empty()) {
      element.name = value;
      element.context = AttributeOf(tag, "msgctxt");
    } else if (name == "coordinates") {
      const size_t blank = value.find(' ');
      if (blank != std::string::npos) {
        element.latitude = value.substr(0, blank);
        element.longitude = value.substr(blank + 1);
      }
    } else if (name == "iso-code")
      element.iso = value;
    else if (name == "tz-hint")
      element.tzHint = value;
  }
  return !cities->empty();
}

bool ReadTzTables(const std::string& tzDir, const std::string& zone1970Path, CitySources* out) {
  std::map<std::string, std::string> countries;
  if (!ForEachTableLine(tzDir + "/iso3166.tab", [&](const std::vector<std::string>& f) {
        if (f.size() >= 2) countries[f[0]] = f[1];
        return true;
      }))
    return false;
  std::map<std::string, std::string> in1970;  // zone to its place
  if (!ForEachTableLine(zone1970Path.empty() ? tzDir + "/zone1970.tab" : zone1970Path,
                        [&](const std::vector<std::string>& f) {
                          if (f.size() >= 3) in1970[f[2]] = f[1];
                          return true;
                        }))
    return false;
  std::set<std::string> listed;
  if (!ForEachTableLine(tzDir + "/zone.tab", [&](const std::vector<std::string>& f) {
        if (f.size() < 3 || !listed.insert(f[2]).second) return true;
        SourceZone zone{f[2], f[0], countries[f[0]], in1970.count(f[2]) > 0, "", ""};
        ZonePlace(f[1], &zone.latitude, &zone.longitude);
        out->zones.push_back(zone);
        return true;
      }))
    return false;
  // A zone of zone1970.tab that zone.tab lacks still has to be offered.
  for (const auto& [name, place] : in1970) {
    if (!listed.insert(name).second) continue;
    SourceZone zone{name, "", "", true, "", ""};
    ZonePlace(place, &zone.latitude, &zone.longitude);
    out->zones.push_back(zone);
  }
  std::string zi;
  if (ReadWhole(tzDir + "/tzdata.zi", &zi)) {
    char version[64] = "";
    if (sscanf(zi.c_str(), "# version %63s", version) == 1) out->tzVersion = version;
    for (const std::string& line : Split(zi, '\n')) {
      const std::vector<std::string> f = Split(line, ' ');
      if (f.size() == 3 && f[0] == "L") out->links[f[2]] = f[1];
    }
  }
  return !out->zones.empty();
}

bool ReadExtract(const std::string& path, CitySources* out) {
  std::string text;
  if (!ReadWhole(path, &text)) return false;
  for (const std::string& line : Split(text, '\n')) {
    char version[64];
    if (sscanf(line.c_str(), "# tzdata %63s", version) == 1) out->tzVersion = version;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, '\t');
    if (f[0] == "city" && (f.size() == 6 || f.size() == 9) && !f[1].empty() && !f[5].empty()) {
      out->cities.push_back({f[1], f[2], f[3], f[4], f[5], "", "", ""});
      if (f.size() == 9) {
        out->cities.back().latitude = f[6];
        out->cities.back().longitude = f[7];
        out->cities.back().context = f[8];
      }
    } else if (f[0] == "zone" && (f.size() == 5 || f.size() == 7) && !f[1].empty()) {
      out->zones.push_back({f[1], f[2], f[3], f[4] == "1970", "", ""});
      if (f.size() == 7) {
        out->zones.back().latitude = f[5];
        out->zones.back().longitude = f[6];
      }
    } else if (f[0] == "link" && f.size() == 3 && !f[1].empty() && !f[2].empty()) {
      out->links[f[1]] = f[2];
    } else {
      return false;
    }
  }
  return !out->cities.empty() && !out->zones.empty();
}

bool WriteExtract(FILE* out, const CitySources& sources) {
  fprintf(out,
          "# The inputs of data/cityname.txt, pinned so that the list can be made again and\n"
          "# checked without the databases they come from (horiv-cities --extract).\n"
          "# city NAME STATE COUNTRY ISO ZONE LAT LON CONTEXT: the cities of the GNOME\n"
          "#   locations database (libgweather-4-common, Locations.xml), licensed\n"
          "#   GPL-2.0-or-later; LAT LON in decimal degrees, CONTEXT the name's msgctxt.\n"
          "# zone ZONE ISO COUNTRY 1970|tab LAT LON and link NAME TARGET: zone.tab,\n"
          "#   zone1970.tab, iso3166.tab and the links of the tz database (public domain).\n"
          "# tzdata %s\n",
          sources.tzVersion.empty() ? "unknown" : sources.tzVersion.c_str());
  for (const SourceCity& c : sources.cities)
    fprintf(out, "city\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", c.name.c_str(), c.state.c_str(),
            c.country.c_str(), c.iso.c_str(), c.zone.c_str(), c.latitude.c_str(),
            c.longitude.c_str(), c.context.c_str());
  for (const SourceZone& z : sources.zones)
    fprintf(out, "zone\t%s\t%s\t%s\t%s\t%s\t%s\n", z.zone.c_str(), z.iso.c_str(), z.country.c_str(),
            z.in1970 ? "1970" : "tab", z.latitude.c_str(), z.longitude.c_str());
  for (const auto& [name, target] : sources.links)
    fprintf(out, "link\t%s\t%s\n", name.c_str(), target.c_str());
  return !ferror(out);
}

bool ReadCatalogue(const std::string& path, const std::string& language,
                   std::vector<SourceTranslation>* out) {
  std::string data;
  if (!ReadWhole(path, &data) || data.size() < 28) return false;
  uint32_t magic;
  memcpy(&magic, data.data(), 4);
  const bool swapped = magic == 0xde120495u;
  if (!swapped && magic != 0x950412deu) return false;
  const uint64_t count = Word(data, 8, swapped);
  const uint64_t originals = Word(data, 12, swapped);
  const uint64_t translations = Word(data, 16, swapped);
  if (originals + count * 8 > data.size() || translations + count * 8 > data.size()) return false;
  // The string of a table entry: its length and offset, then a terminator within the file.
  const auto entry = [&](uint64_t table, uint64_t i, std::string* text) {
    const uint64_t length = Word(data, table + i * 8, swapped);
    const uint64_t offset = Word(data, table + i * 8 + 4, swapped);
    if (offset + length >= data.size()) return false;
    text->assign(data, offset, length);
    return true;
  };
  for (uint64_t i = 0; i < count; ++i) {
    std::string original, translated;
    if (!entry(originals, i, &original) || !entry(translations, i, &translated)) return false;
    const std::string english = original.substr(0, original.find('\0'));
    translated.erase(std::min(translated.find('\0'), translated.size()));
    // A name with a tab or a line end could not stand in a table line.
    if (english.empty() || translated.empty() ||
        (english + translated).find_first_of("\t\n\r") != std::string::npos)
      continue;
    const size_t eot = english.find('\x04');
    SourceTranslation t{language, "", english, translated};
    if (eot != std::string::npos) {
      t.context = english.substr(0, eot);
      t.english = english.substr(eot + 1);
    }
    out->push_back(t);
  }
  return true;
}

bool ReadTranslationExtract(const std::string& path, std::vector<SourceTranslation>* out) {
  std::string text;
  if (!ReadWhole(path, &text)) return false;
  for (const std::string& line : Split(text, '\n')) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, '\t');
    if (f.size() != 4 || f[0].empty() || f[2].empty() || f[3].empty()) return false;
    out->push_back({f[0], f[1], f[2], f[3]});
  }
  return !out->empty();
}

bool WriteTranslationExtract(FILE* out, const std::vector<SourceTranslation>& translations) {
  fprintf(out,
          "# The names of the city list in other languages, pinned so that the tables\n"
          "# data/cityname-LANG.tab can be made again (horiv-cities --catalogue).\n"
          "# LANGUAGE CONTEXT ENGLISH TRANSLATED: the messages of the GNOME locations\n"
          "#   database's catalogues (libgweather-4-common, libgweather-4.0-locations.mo, made\n"
          "#   from libgweather's po files by its translators), licensed GPL-2.0-or-later,\n"
          "#   for the names of cities, states and countries of locations.tsv that a\n"
          "#   language writes otherwise than English.\n");
  for (const SourceTranslation& t : translations)
    fprintf(out, "%s\t%s\t%s\t%s\n", t.language.c_str(), t.context.c_str(), t.english.c_str(),
            t.translated.c_str());
  return !ferror(out);
}

bool LooksLikeXml(const std::string& path) {
  FILE* file = OpenRegularFile(path.c_str(), "rb");
  if (!file) return false;
  char start[6] = "";
  const size_t n = fread(start, 1, 5, file);
  fclose(file);
  return n == 5 && memcmp(start, "<?xml", 5) == 0;
}
