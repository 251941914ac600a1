#include "platform/storage/persistent_storage.h"

void PersistentStorage::FileInPlace() {}
