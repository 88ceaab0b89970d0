// The city list file: one city per line, "name,offset,eight rule numbers", optionally two
// switch hours and the zone's tz name after them, "#" comments. After the zone a line may
// go on with a carriage return and "\tlatitude\tlongitude\tstate\tcountry" (tabs, as names
// hold commas): a reader that knows only the zone takes the carriage return for the line's
// end.
// A city dialog reads it into a city text block when it opens, lists every name in its
// city box and looks cities up in that text when the user picks one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/win.h"

#define CITY_LIST_FILE "cityname.txt"
// The city text holds the whole file up to this many characters; lines beyond are neither
// listed nor looked up.
#define CITY_TEXT_LIMIT (1024 * 1024)
// Lines are listed in pieces of at most this many characters, each handled as a line.
#define CITY_LINE_PIECE 249
#define CITY_OFFSET_SIZE 20  // offset text: 19 characters and the terminator
// Start month, day, week, weekday, the same for the end, then the start and end hours.
#define CITY_RULE_NUMBERS 10
#define CITY_START_HOUR 8
#define CITY_END_HOUR 9
#define CITY_ZONE_SIZE 64        // tz name: 63 characters and the terminator
#define CITY_PLACE_NAME_SIZE 64  // a state's or a country's name: 63 bytes and the terminator

// Where a city lies, as its line gives it.
struct CityPlace {
  bool located;      // false: the line gives no coordinates (latitude and longitude are 0)
  double latitude;   // degrees, north positive, -90 to 90
  double longitude;  // degrees, east positive, -180 to 180
  char state[CITY_PLACE_NAME_SIZE];    // program text; "" where the line names none
  char country[CITY_PLACE_NAME_SIZE];  // program text; "" where the line names none
};

// One listed line of the list with every value it gives, as LookUpCityText reads them.
struct CityEntry {
  char name[CITY_LINE_PIECE + 1];  // as the city box lists it
  char offset[CITY_OFFSET_SIZE];
  int16_t numbers[CITY_RULE_NUMBERS];
  char zone[CITY_ZONE_SIZE];
  CityPlace place;
};

struct CityText {
  size_t length;
  char text[CITY_TEXT_LIMIT + 1];  // always terminated at length
};

// The city text block of an open dialog: a movable local block, empty until filled.
HLOCAL AllocCityText();

// Reads at most CITY_TEXT_LIMIT characters of the stream into the text and terminates them;
// a line that runs over the bound is left out with the rest of the stream. Each line is kept
// as program text: read as UTF-8, or as Windows-1252 where it is not valid UTF-8.
void ReadCityText(FILE* file, CityText* cityText);
// Calls add(context, name) for every listed name of the text, in file order: the text before
// the first comma of each line piece that is not a comment.
void ForEachCityName(const CityText* cityText, void (*add)(void* context, const char* name),
                     void* context);

// Finds the line whose name equals cityName (blanks at the end of either ignored) at the
// start of a line that is not a comment, the lines being the pieces that ForEachCityName
// lists, so that every listed name is found. cityName loses its trailing blanks in place.
// offsetOut (CITY_OFFSET_SIZE bytes) gets the offset text, cut to 19 characters, and
// numbersOut the rule numbers (start month, day, week, weekday, then the end rule, then the
// two switch hours; a number the line leaves out is 0). zoneOut (CITY_ZONE_SIZE bytes, may be
// null) gets the zone's tz name, empty when the line names none or one too long.
// placeOut (may be null) gets the place that follows the zone; a line that gives none, or a
// coordinate that is no decimal number of degrees in range, leaves it unlocated.
// A city that is not found gets "0", zeros, no zone and no place. TRUE when it was found.
BOOL LookUpCityText(const CityText* cityText, char* cityName, char* offsetOut,
                    int16_t numbersOut[CITY_RULE_NUMBERS], char* zoneOut = nullptr,
                    CityPlace* placeOut = nullptr);
// Calls visit(context, entry) for every listed line in file order, in one pass over the
// text: the lines ForEachCityName lists, each with its own values.
void ForEachCityEntry(const CityText* cityText,
                      void (*visit)(void* context, const CityEntry* entry), void* context);
// The city of the line that names zone as its tz name: the line whose name is the zone's own
// city (the part after the last "/", "_" read as a blank) when there is one, else the first.
// nameOut (nameSize bytes) gets the name, cut to fit. TRUE when a line names the zone.
BOOL FindCityOfZone(const CityText* cityText, const char* zone, char* nameOut, size_t nameSize);

// The dialogs' forms: the block is the handle from AllocCityText.
void FillCityList(HWND dialog, int boxId, LPCSTR fileName, HLOCAL cityText);
void LookUpCity(HLOCAL cityText, char* cityName, char* offsetOut, int16_t* startMonth,
                int16_t* startDay, int16_t* startWeek, int16_t* startWeekday, int16_t* endMonth,
                int16_t* endDay, int16_t* endWeek, int16_t* endWeekday, int16_t* startHour,
                int16_t* endHour);

// The first position that holds neither a space nor a tab.
const char* SkipBlanks(const char* text);
// The first position that holds no digit 0-9.
const char* SkipDigits(const char* text);
