// Local and global memory blocks. A handle is a small number into a table of its own kind,
// so a local handle given to GlobalLock, a freed handle or a stray number is refused.
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/kernel/kernel_internal.h"
#include "platform/win_kernel.h"

namespace {

struct Block {
  void* data = nullptr;
  int locks = 0;
};

struct BlockTable {
  std::vector<Block> blocks;  // handle = index + 1
};

std::mutex memoryMutex;
BlockTable localBlocks;
BlockTable globalBlocks;
int allocationsBeforeFailure = -1;

constexpr size_t kMaxBlocks = 0xFFFF;

uintptr_t Allocate(BlockTable& table, size_t bytes) {
  std::lock_guard<std::mutex> lock(memoryMutex);
  if (allocationsBeforeFailure == 0) return 0;
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  // Blocks are always zeroed: a program that forgets GMEM_ZEROINIT reads zeros, not garbage.
  void* data = calloc(bytes == 0 ? 1 : bytes, 1);
  if (data == nullptr) return 0;
  for (size_t i = 0; i < table.blocks.size(); ++i) {
    if (table.blocks[i].data == nullptr) {
      table.blocks[i] = Block{data, 0};
      return i + 1;
    }
  }
  if (table.blocks.size() >= kMaxBlocks) {
    free(data);
    return 0;
  }
  table.blocks.push_back(Block{data, 0});
  return table.blocks.size();
}

Block* Find(BlockTable& table, uintptr_t handle) {
  if (handle == 0 || handle > table.blocks.size()) return nullptr;
  Block* block = &table.blocks[handle - 1];
  return block->data != nullptr ? block : nullptr;
}

bool Free(BlockTable& table, uintptr_t handle) {
  std::lock_guard<std::mutex> lock(memoryMutex);
  Block* block = Find(table, handle);
  if (block == nullptr) return false;
  free(block->data);
  *block = Block{};
  return true;
}

void* Lock(BlockTable& table, uintptr_t handle) {
  std::lock_guard<std::mutex> lock(memoryMutex);
  Block* block = Find(table, handle);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->data;
}

BOOL Unlock(BlockTable& table, uintptr_t handle) {
  std::lock_guard<std::mutex> lock(memoryMutex);
  Block* block = Find(table, handle);
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;  // still locked
}

int LiveBlocks(const BlockTable& table) {
  int n = 0;
  for (const Block& b : table.blocks) n += b.data != nullptr ? 1 : 0;
  return n;
}

}  // namespace

HLOCAL LocalAlloc(UINT, UINT bytes) {
  return HandleFromValue<HLOCAL>(Allocate(localBlocks, bytes));
}
HLOCAL LocalFree(HLOCAL mem) { return Free(localBlocks, HandleValue(mem)) ? nullptr : mem; }
void* LocalLock(HLOCAL mem) { return Lock(localBlocks, HandleValue(mem)); }
BOOL LocalUnlock(HLOCAL mem) { return Unlock(localBlocks, HandleValue(mem)); }

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
  return HandleFromValue<HGLOBAL>(Allocate(globalBlocks, bytes));
}
HGLOBAL GlobalFree(HGLOBAL mem) { return Free(globalBlocks, HandleValue(mem)) ? nullptr : mem; }
void* GlobalLock(HGLOBAL mem) { return Lock(globalBlocks, HandleValue(mem)); }
BOOL GlobalUnlock(HGLOBAL mem) { return Unlock(globalBlocks, HandleValue(mem)); }

void horiv_kernel::FailAllocationsAfter(int count) {
  std::lock_guard<std::mutex> lock(memoryMutex);
  allocationsBeforeFailure = count < 0 ? -1 : count;
}

int horiv_kernel::LiveMemoryBlocks() {
  std::lock_guard<std::mutex> lock(memoryMutex);
  return LiveBlocks(localBlocks) + LiveBlocks(globalBlocks);
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}
