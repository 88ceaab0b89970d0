// Configuration files: magic, 40-byte header block, 256-byte text block, record count and
// 228-byte records, little-endian.
#pragma once

#include <cstdint>
#include <cstdio>

#include "clocks/clock_record.h"

#define CONFIG_MODE_RECORDS_ONLY 0
#define CONFIG_MODE_FULL 1

#define CONFIG_MAGIC_SIZE 10
#define CONFIG_COUNT_OFFSET 306
#define CONFIG_RECORDS_OFFSET 308
#define DEFAULT_CONFIG_NAME "clocks.dat"

// 0 success, 1 cannot open, 2 shorter than its contents claim, 3 no accepted magic.
int16_t LoadConfiguration(ClockRecord* table, int capacity, int16_t* countOut, const char* fileName,
                          int mode);
#define BROKEN_CONFIG_PATH_SIZE 1024
#define BROKEN_CONFIG_SUFFIX ".broken"

// The user configuration that could not be read at start-up (empty when none). The first
// save over it keeps the broken file as PATH.broken, then clears this.
extern char brokenConfigPath[BROKEN_CONFIG_PATH_SIZE];

// 0 success, 1 cannot create, 2 short write. The old file stays untouched on failure, except
// in a folder that takes no new files, where a writable file is rewritten in place.
int16_t SaveConfiguration(const ClockRecord* table, int count, const char* fileName);
// The reading steps of LoadConfiguration on an open stream (the stream stays open).
int16_t ReadConfigurationStream(FILE* f, ClockRecord* table, int capacity, int16_t* countOut,
                                int mode);
void ApplyOldFontDefaults(ClockRecord* table, int count);
void EnsureWindowRect();
