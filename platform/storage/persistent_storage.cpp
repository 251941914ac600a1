#include "platform/storage/persistent_storage.h"

#include <utility>

namespace {
std::function<void(const std::string&)> g_observer;
}  // namespace

void PersistentStorage::FileInPlace(const std::string& path) {
  if (g_observer) g_observer(path);
  WriteThrough();
}

void PersistentStorage::SetWriteThroughObserver(std::function<void(const std::string&)> observer) {
  g_observer = std::move(observer);
}
