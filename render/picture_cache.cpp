#include "render/picture_cache.h"

#include <list>
#include <string>
#include <vector>

namespace {

struct Kept {
  std::string path;
  FILESTAMP stamp;
  std::vector<BYTE> info;
  std::vector<BYTE> bits;
  int width;
  int height;
};

// Most recently drawn first.
std::list<Kept> kept;
size_t keptBytes = 0;

size_t Bytes(const Kept& k) { return k.info.size() + k.bits.size(); }

std::list<Kept>::iterator Find(const char* path) {
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->path == path) return it;
  }
  return kept.end();
}

void Drop(std::list<Kept>::iterator it) {
  keptBytes -= Bytes(*it);
  kept.erase(it);
}

}  // namespace

bool FindKeptPicture(const char* path, const FILESTAMP& stamp, KeptPicture* picture) {
  const auto it = Find(path);
  if (it == kept.end()) return false;
  if (!SameFileStamp(&it->stamp, &stamp)) {
    Drop(it);
    return false;
  }
  kept.splice(kept.begin(), kept, it);
  *picture = {it->info.data(), it->bits.data(), it->width, it->height};
  return true;
}

void KeepPicture(const char* path, const FILESTAMP& stamp, const void* info, size_t infoSize,
                 const void* bits, size_t bitsSize, int width, int height) {
  const auto old = Find(path);
  if (old != kept.end()) Drop(old);
  if (infoSize + bitsSize > kPictureCacheBytes) return;
  while (!kept.empty() && keptBytes + infoSize + bitsSize > kPictureCacheBytes) {
    Drop(std::prev(kept.end()));
  }
  const BYTE* i = static_cast<const BYTE*>(info);
  const BYTE* b = static_cast<const BYTE*>(bits);
  kept.push_front({path, stamp, std::vector<BYTE>(i, i + infoSize),
                   std::vector<BYTE>(b, b + bitsSize), width, height});
  keptBytes += infoSize + bitsSize;
}

size_t KeptPictureBytes() { return keptBytes; }
