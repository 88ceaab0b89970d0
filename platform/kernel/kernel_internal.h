// Pieces of the kernel part shared between its files and with its tests.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"

namespace horiv_kernel {

// Looks key up in section of an INI text; on a match stores the value and returns true.
bool FindProfileValue(const char* text, size_t length, const char* section, const char* key,
                      std::string* value);

// The INI text with key of section set to value, in place of the key's line where it has
// one, else as the section's last line (the section added at the end when missing). A null
// value removes the key's line.
std::string SetProfileValue(const std::string& text, const char* section, const char* key,
                            const char* value);

// Adds one to the count of looks at the disk, for one made outside the file stamps.
void CountDiskLookup();

// What the test instruments of horiv_win_automation read and set (win_automation.h): the
// looks at the disk counted so far, the live local plus global memory blocks, the allocations
// that succeed before the rest fail (-1: never fail), and the end of a clock override.
DWORD DiskLookups();
int LiveMemoryBlocks();
void FailAllocationsAfter(int count);
void ClearTimeOverride();

}  // namespace horiv_kernel
