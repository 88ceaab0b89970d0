// Picking the slot of a new DC or object. The program makes and frees DCs and objects at
// every paint and tick: once a table holds reuseAfter slots, free ones are taken round-robin
// from first on, so a stale handle comes back late; the table grows past that only when
// every slot is in use. Room for maxSlots is reserved up front, so slots never move.
#pragma once

#include <cstdint>
#include <vector>

// The slot for a new entry (grown at the end when no free one is taken); 0 when the table is
// full. next is the round-robin position, kept by the table.
template <typename Entry, typename IsFree>
uint32_t TakeSlot(std::vector<Entry>& slots, uint32_t& next, uint32_t first, uint32_t reuseAfter,
                  uint32_t maxSlots, IsFree isFree) {
  const uint32_t size = static_cast<uint32_t>(slots.size());
  if (size >= reuseAfter) {
    for (uint32_t n = first; n < size; ++n) {
      const uint32_t s = next < size ? next : first;
      next = s + 1;
      if (isFree(slots[s])) return s;
    }
  }
  if (size >= maxSlots) return 0;
  slots.emplace_back();
  return size;
}
