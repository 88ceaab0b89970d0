// The readable text form of a configuration file, one name=value per line, for reading,
// diffing and scripting configurations. Dumping then building gives the same bytes back,
// whatever the file holds (short files, bytes past the records, garbage in string members).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string DumpConfigurationText(const uint8_t* data, size_t size);

// Fields left out keep the defaults: zero header bytes with the magic "CLOCKSV201", a
// default clock record, and a count equal to the number of records given. Returns false
// with a message naming the line, in the user's language, on a text it cannot read.
bool BuildConfigurationFromText(const std::string& text, std::vector<uint8_t>* out,
                                std::string* error);
