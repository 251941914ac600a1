// The data folder's place in lasting storage. On the desktop a file renamed into place is on
// disk already. In the browser the data folder is a copy in memory of the page's storage
// (loaded before the first frame), so every change is written through at once: a closed tab
// then loses nothing.
#pragma once

struct PersistentStorage {
  // A file of the data folder is now in place (the save, the preferences): write it through.
  static void FileInPlace();
};
