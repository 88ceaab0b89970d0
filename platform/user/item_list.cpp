#include "platform/user/item_list.h"

#include <strings.h>

#include <algorithm>

namespace user {

namespace {

// A block splits in two when it grows past this; finding a block walks at most 32767 / 128.
constexpr size_t kMaxBlock = 512;

}  // namespace

size_t ItemList::blockOf(int index, int* offset) const {
  size_t b = 0;
  while (b + 1 < blocks_.size() && index >= static_cast<int>(blocks_[b].size())) {
    index -= static_cast<int>(blocks_[b].size());
    ++b;
  }
  *offset = index;
  return b;
}

ListItem& ItemList::at(int index) {
  int offset = 0;
  const size_t b = blockOf(index, &offset);
  return blocks_[b][static_cast<size_t>(offset)];
}

const ListItem& ItemList::at(int index) const {
  int offset = 0;
  const size_t b = blockOf(index, &offset);
  return blocks_[b][static_cast<size_t>(offset)];
}

void ItemList::insert(int index, std::string text) {
  if (blocks_.empty()) blocks_.emplace_back();
  int offset = 0;
  const size_t b = blockOf(index, &offset);
  auto& block = blocks_[b];
  block.insert(block.begin() + offset, ListItem{std::move(text), 0, {}});
  if (block.size() > kMaxBlock) {
    std::vector<ListItem> upper(std::make_move_iterator(block.begin() + kMaxBlock / 2),
                                std::make_move_iterator(block.end()));
    block.resize(kMaxBlock / 2);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
  }
  ++size_;
  ++revision_;
}

void ItemList::erase(int index) {
  int offset = 0;
  const size_t b = blockOf(index, &offset);
  auto& block = blocks_[b];
  block.erase(block.begin() + offset);
  if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
  --size_;
  ++revision_;
}

void ItemList::setShown(int index, std::string shown) {
  at(index).shown = std::move(shown);
  ++revision_;
}

void ItemList::clear() {
  blocks_.clear();
  size_ = 0;
  ++revision_;
}

int ItemList::sortedPosition(const char* text) const {
  const auto before = [](const char* t, const ListItem& item) {
    return strcasecmp(t, item.text.c_str()) < 0;
  };
  // The first block whose last entry sorts after text holds the place; the blocks are in
  // order, so a binary search over their last entries finds it.
  const auto block = std::upper_bound(
      blocks_.begin(), blocks_.end(), text,
      [&before](const char* t, const std::vector<ListItem>& b) { return before(t, b.back()); });
  int base = 0;
  for (auto it = blocks_.begin(); it != block; ++it) base += static_cast<int>(it->size());
  if (block == blocks_.end()) return base;
  return base + static_cast<int>(std::upper_bound(block->begin(), block->end(), text, before) -
                                 block->begin());
}

}  // namespace user
