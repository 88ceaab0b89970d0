#include <gtest/gtest.h>

#include <cstring>

#include "platform/win.h"
#include "platform/win_automation.h"

namespace {

TEST(Memory, LocalAndGlobalBlocks) {
  const int live = GetLiveMemoryBlockCount();
  HLOCAL local = LocalAlloc(LHND, 32000);
  HGLOBAL global = GlobalAlloc(GHND, 100000);
  ASSERT_NE(local, nullptr);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(GetLiveMemoryBlockCount(), live + 2);
  char* p = static_cast<char*>(LocalLock(local));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[31999], 0);
  memset(p, 'x', 32000);
  EXPECT_FALSE(LocalUnlock(local));  // no longer locked
  EXPECT_NE(GlobalLock(global), nullptr);
  EXPECT_NE(GlobalLock(global), nullptr);
  EXPECT_TRUE(GlobalUnlock(global));  // still locked once
  EXPECT_FALSE(GlobalUnlock(global));

  // A handle of one kind is no handle of the other.
  EXPECT_EQ(GlobalLock(HandleFromValue<HGLOBAL>(HandleValue(local) + 1000)), nullptr);
  EXPECT_EQ(LocalFree(local), nullptr);
  EXPECT_EQ(LocalFree(local), local);  // freed twice: refused
  EXPECT_EQ(LocalLock(local), nullptr);
  EXPECT_EQ(GlobalFree(global), nullptr);
  EXPECT_EQ(GetLiveMemoryBlockCount(), live);
  EXPECT_EQ(LocalLock(nullptr), nullptr);
}

TEST(Memory, FailureAfterACount) {
  SetAllocationFailureAfter(1);
  HLOCAL first = LocalAlloc(LHND, 10);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(GlobalAlloc(GHND, 10), nullptr);
  EXPECT_EQ(LocalAlloc(LHND, 10), nullptr);
  SetAllocationFailureAfter(-1);
  HGLOBAL later = GlobalAlloc(GHND, 10);
  EXPECT_NE(later, nullptr);
  LocalFree(first);
  GlobalFree(later);
}

}  // namespace
