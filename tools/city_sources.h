// The inputs of the city list: the cities of the locations database with their country,
// state and zone, and the time-zone database's tables of zones, countries and links. Both
// come either from their own files or from one extract that pins them for regeneration.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct SourceCity {
  std::string name, state, country, iso, zone;  // state empty where the database has none
  // Decimal degrees, north and east positive, as the database writes them; both empty
  // where it gives none.
  std::string latitude, longitude;
  std::string context;  // the msgctxt of the name in the database's catalogue, or ""
};

struct SourceZone {
  std::string zone, iso, country;
  bool in1970;                      // listed in zone1970.tab: the list must reach it
  std::string latitude, longitude;  // the table's place of the zone, in decimal degrees
};

// One message of a locations catalogue: the name in English and in the language.
struct SourceTranslation {
  std::string language, context, english, translated;
};

struct CitySources {
  std::vector<SourceCity> cities;
  std::vector<SourceZone> zones;             // zone.tab's and zone1970.tab's
  std::map<std::string, std::string> links;  // link name to its target
  std::string tzVersion;                     // of the tables; "" when unknown
};

// Reads the cities of a locations database (Locations.xml). FALSE when the file cannot be
// read or holds no city.
bool ReadLocationsXml(const std::string& path, std::vector<SourceCity>* cities);

// Reads zone.tab, zone1970.tab, iso3166.tab and the links of tzdata.zi from a zoneinfo
// folder; zone1970Path, when not empty, replaces that folder's zone1970.tab.
bool ReadTzTables(const std::string& tzDir, const std::string& zone1970Path, CitySources* out);

// The extract: tab-separated lines "city NAME STATE COUNTRY ISO ZONE LAT LON CONTEXT",
// "zone ZONE ISO COUNTRY 1970|tab LAT LON" and "link NAME TARGET" (city lines of six and zone
// lines of four fields, as extracts before coordinates, are read too); '#' lines are
// comments, one of them "# tzdata VERSION". FALSE when unreadable or a line is not one of
// these.
bool ReadExtract(const std::string& path, CitySources* out);
bool WriteExtract(FILE* out, const CitySources& sources);

// The messages of a gettext catalogue (.mo) as translations into language, the first form
// of each; the header entry and untranslated messages are left out. FALSE when the file is
// no catalogue or an entry lies outside it.
bool ReadCatalogue(const std::string& path, const std::string& language,
                   std::vector<SourceTranslation>* out);
// The translation extract: tab-separated lines "LANGUAGE CONTEXT ENGLISH TRANSLATED", '#'
// lines comments. FALSE when unreadable, empty or a line is not of that form.
bool ReadTranslationExtract(const std::string& path, std::vector<SourceTranslation>* out);
bool WriteTranslationExtract(FILE* out, const std::vector<SourceTranslation>& translations);

// Whether the file begins as XML does.
bool LooksLikeXml(const std::string& path);
