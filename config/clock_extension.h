// The block that may follow a configuration file's records: what a record holds beyond its
// 228 bytes, a zone binding first. Readers that know only the records stop before it.
//
// Layout, little-endian: the 8 bytes "HORIVEXT", a 16-bit version (1), a 16-bit record count,
// then per record a 16-bit length and that many bytes of fields, each a tag byte, a length
// byte and the value. Tag 1 is the zone's database name, without terminator; tag 2 the city's
// place, latitude then longitude as signed 32-bit micro-degrees; tag 3 one byte, 1 when day
// and night follow the sun at that place. A reader skips the fields it does not know, so
// later versions add fields without a new layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "clocks/clock_sun.h"
#include "clocks/clock_zone.h"

#define EXTENSION_MAGIC "HORIVEXT"
#define EXTENSION_MAGIC_SIZE 8
#define EXTENSION_VERSION 1
#define EXTENSION_TAG_ZONE 1
#define EXTENSION_TAG_PLACE 2
#define EXTENSION_TAG_DAYLIGHT 3

struct RecordExtension {
  char zone[ZONE_NAME_SIZE];  // empty: unbound
  ClockPlace place;           // place.known 0: no place kept
};

// Reads a block from the start of data. FALSE when data does not start with a whole block of
// this layout (it is then bytes of unknown meaning); else *used is the block's length and out
// receives the fields of the first capacity records (the rest cleared).
bool ParseExtensionBlock(const uint8_t* data, size_t size, RecordExtension* out, int capacity,
                         size_t* used);
// The block for count records; empty when no record has a field to keep.
std::string ExtensionBlock(const RecordExtension* records, int count);
