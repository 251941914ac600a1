// The page mounts its storage at the data folder and writes it through when told (page.js:
// storageChanged), one write at a time, gathering the changes that come meanwhile.
#include <emscripten.h>

#include "platform/storage/persistent_storage.h"

void PersistentStorage::WriteThrough() {
  EM_ASM(Module.resorteraStorageChanged && Module.resorteraStorageChanged());
}
