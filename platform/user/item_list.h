// The entries of a list or combo box. They are kept in blocks of a few hundred, so that a
// sorted box filled entry by entry (up to 32767 of them) moves a block's worth of entries
// per insertion instead of everything after the new one. Internal to platform/user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win.h"

namespace user {

struct ListItem {
  std::string text;
  LPARAM data = 0;
  std::string shown;  // what the widget shows where it differs from text; empty: text
};

class ItemList {
 public:
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // index in [0, size()).
  ListItem& at(int index);
  const ListItem& at(int index) const;
  // index in [0, size()].
  void insert(int index, std::string text);
  void erase(int index);
  void clear();
  // index in [0, size()).
  void setShown(int index, std::string shown);
  // Where a sorted box puts text: after every entry equal to it or before it, case ignored
  // (equal texts keep the order they were added in).
  int sortedPosition(const char* text) const;
  // The first index from `from` on whose entry satisfies pred; -1 when none does.
  template <typename Pred>
  int findFrom(int from, Pred pred) const {
    int base = 0;
    for (const auto& block : blocks_) {
      const int n = static_cast<int>(block.size());
      for (int i = from > base ? from - base : 0; i < n; ++i) {
        if (pred(block[static_cast<size_t>(i)])) return base + i;
      }
      base += n;
    }
    return -1;
  }
  template <typename Fn>
  void forEach(Fn fn) const {
    for (const auto& block : blocks_) {
      for (const ListItem& item : block) fn(item);
    }
  }
  // Changes with every insertion, removal and clearing (the widget rebuilds its list then).
  uint64_t revision() const { return revision_; }

 private:
  // The block that holds index, and index's place in it (index == size(): the end of the
  // last block).
  size_t blockOf(int index, int* offset) const;

  std::vector<std::vector<ListItem>> blocks_;
  int size_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace user
