// The kernel's instruments for tests: looks at the disk counted, live memory blocks,
// allocations made to fail, and the PC clock given back to the system.
#include "platform/kernel/kernel_internal.h"
#include "platform/win_automation.h"

DWORD GetDiskLookupCount() { return horiv_kernel::DiskLookups(); }
int GetLiveMemoryBlockCount() { return horiv_kernel::LiveMemoryBlocks(); }
void SetAllocationFailureAfter(int count) { horiv_kernel::FailAllocationsAfter(count); }
void ClearLocalTimeOverride() { horiv_kernel::ClearTimeOverride(); }
