// Pieces of the kernel part shared between its files and with its tests.
#pragma once

#include <cstddef>
#include <string>

namespace horiv_kernel {

// Looks key up in section of an INI text; on a match stores the value and returns true.
bool FindProfileValue(const char* text, size_t length, const char* section, const char* key,
                      std::string* value);

// The INI text with key of section set to value, in place of the key's line where it has
// one, else as the section's last line (the section added at the end when missing). A null
// value removes the key's line.
std::string SetProfileValue(const std::string& text, const char* section, const char* key,
                            const char* value);

// Adds one to GetDiskLookupCount, for a look at the disk made outside the file stamps.
void CountDiskLookup();

}  // namespace horiv_kernel
