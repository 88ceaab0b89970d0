#include "tools/city_sources.h"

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
  std::string name, iso, tzHint;
  std::vector<std::string> timezones;
};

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
          SourceCity city{done.name, "", "", "", done.tzHint};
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
      open.push_back({name, "", "", "", {}});
      continue;
    }
    // The text of a direct child of the innermost country, state or city.
    if (open.empty() || tags.size() < 2 || tags[tags.size() - 2] != open.back().tag) continue;
    const size_t end = xml.find('<', at);
    if (end == std::string::npos) break;
    const std::string value = DecodeEntities(xml.substr(at, end - at));
    Element& element = open.back();
    const bool translated = tag.find("xml:lang") != std::string::npos;
    if ((name == "_name" || (name == "name" && !translated)) && element.name.empty())
      element.name = value;
    else if (name == "iso-code")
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
  std::set<std::string> in1970;
  if (!ForEachTableLine(zone1970Path.empty() ? tzDir + "/zone1970.tab" : zone1970Path,
                        [&](const std::vector<std::string>& f) {
                          if (f.size() >= 3) in1970.insert(f[2]);
                          return true;
                        }))
    return false;
  std::set<std::string> listed;
  if (!ForEachTableLine(tzDir + "/zone.tab", [&](const std::vector<std::string>& f) {
        if (f.size() >= 3 && listed.insert(f[2]).second)
          out->zones.push_back({f[2], f[0], countries[f[0]], in1970.count(f[2]) > 0});
        return true;
      }))
    return false;
  // A zone of zone1970.tab that zone.tab lacks still has to be offered.
  for (const std::string& zone : in1970)
    if (listed.insert(zone).second) out->zones.push_back({zone, "", "", true});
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
    if (f[0] == "city" && f.size() == 6 && !f[1].empty() && !f[5].empty())
      out->cities.push_back({f[1], f[2], f[3], f[4], f[5]});
    else if (f[0] == "zone" && f.size() == 5 && !f[1].empty())
      out->zones.push_back({f[1], f[2], f[3], f[4] == "1970"});
    else if (f[0] == "link" && f.size() == 3 && !f[1].empty() && !f[2].empty())
      out->links[f[1]] = f[2];
    else
      return false;
  }
  return !out->cities.empty() && !out->zones.empty();
}

bool WriteExtract(FILE* out, const CitySources& sources) {
  fprintf(out,
          "# The inputs of data/cityname.txt, pinned so that the list can be made again and\n"
          "# checked without the databases they come from (horiv-cities --extract).\n"
          "# city NAME STATE COUNTRY ISO ZONE: the cities of the GNOME locations database\n"
          "#   (libgweather-4-common, Locations.xml), licensed GPL-2.0-or-later.\n"
          "# zone ZONE ISO COUNTRY 1970|tab and link NAME TARGET: zone.tab, zone1970.tab,\n"
          "#   iso3166.tab and the links of the tz database (public domain).\n"
          "# tzdata %s\n",
          sources.tzVersion.empty() ? "unknown" : sources.tzVersion.c_str());
  for (const SourceCity& c : sources.cities)
    fprintf(out, "city\t%s\t%s\t%s\t%s\t%s\n", c.name.c_str(), c.state.c_str(), c.country.c_str(),
            c.iso.c_str(), c.zone.c_str());
  for (const SourceZone& z : sources.zones)
    fprintf(out, "zone\t%s\t%s\t%s\t%s\n", z.zone.c_str(), z.iso.c_str(), z.country.c_str(),
            z.in1970 ? "1970" : "tab");
  for (const auto& [name, target] : sources.links)
    fprintf(out, "link\t%s\t%s\n", name.c_str(), target.c_str());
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
