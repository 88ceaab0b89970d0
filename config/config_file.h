// Configuration files: magic, 40-byte header block, 256-byte text block, record count and
// 228-byte records, little-endian, and the block of what records hold beyond those bytes
// (config/clock_extension.h) when any record holds more.
#pragma once

#include <cstdint>
#include <cstdio>

#include "clocks/clock_record.h"
#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"

#define CONFIG_MODE_RECORDS_ONLY 0
#define CONFIG_MODE_FULL 1

#define CONFIG_MAGIC_SIZE 10
#define CONFIG_COUNT_OFFSET 306
#define CONFIG_RECORDS_OFFSET 308
#define DEFAULT_CONFIG_NAME "clocks.dat"

enum class LoadResult : int16_t { kOk = 0, kCannotOpen = 1, kShort = 2, kBadMagic = 3 };
// The save's results are those of the platform's safe save.
// kForeignLink: the name is a link another user made in a shared folder; nothing was written.
enum class SaveResult : int16_t { kOk = 0, kCannotCreate = 1, kShortWrite = 2, kForeignLink = 3 };

// The file's two blocks as the last full load read them (zero before one), written back by
// every save; windowRect is the main window's rectangle inside the header block.
extern ConfigHeaderBlock configHeaderBlock;
extern uint8_t configTextBlock[CONFIG_TEXT_BLOCK_SIZE];
extern RECT& windowRect;

// kShort: the file is shorter than its contents claim; kBadMagic: no accepted magic.
LoadResult LoadConfiguration(ClockRecord* table, int capacity, int16_t* countOut,
                             const char* fileName, int mode);
#define BROKEN_CONFIG_PATH_SIZE 1024
#define BROKEN_CONFIG_SUFFIX ".broken"

// The user configuration that could not be read at start-up (empty when none). The first
// save over it keeps the broken file as PATH.broken, then clears this.
extern char brokenConfigPath[BROKEN_CONFIG_PATH_SIZE];

// The old file stays untouched on failure, except in a folder that takes no new files, where
// a writable file is rewritten in place. withZones: table is the wall's, whose slots have the
// zone bindings of clocks/clock_zone.h and the places of clocks/clock_sun.h, and they are
// saved with the records.
SaveResult SaveConfiguration(const ClockRecord* table, int count, const char* fileName,
                             bool withZones = false);
// The reading steps of LoadConfiguration on an open stream (the stream stays open).
LoadResult ReadConfigurationStream(FILE* f, ClockRecord* table, int capacity, int16_t* countOut,
                                   int mode);
void ApplyOldFontDefaults(ClockRecord* table, int count);
// The zone bindings the last successful read found for its records, empty for unbound ones,
// and their places and choice of day and night by the sun.
extern char loadedZoneNames[MAX_CLOCKS][ZONE_NAME_SIZE];
extern ClockPlace loadedPlaces[MAX_CLOCKS];
// Binds the first count slots of table (the wall's) as the last read found them, once its
// records are in the table; a zone the database no longer has leaves its clock on its rules.
// The places go to the same slots; the city slots past count keep none.
void BindLoadedClocks(ClockRecord* table, int count);
void EnsureWindowRect();
