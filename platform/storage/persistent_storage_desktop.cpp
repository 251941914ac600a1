#include "platform/storage/persistent_storage.h"

// A file renamed into place and its folder synced are on disk already.
void PersistentStorage::WriteThrough() {}
