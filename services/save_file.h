// The save file on disk: its path, reading it defensively and replacing it so that it is never
// lost (platform/storage/kept_file.h: damaged files kept aside, one backup, unique temporaries).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/kept_file.h"
#include "services/datos_a_guardar.h"

// requisitoUp of a first start; every other progress value starts at 0.
inline constexpr float kRequisitoUpAtStart = 100.0f;

// A save is a few hundred bytes; anything this large is not one and is not read into memory.
inline constexpr size_t kMaxSaveFileBytes = 64 * 1024;

// The record a first start would save: all zero, requisitoUp 100, desbloqueoNiveles true.
DatosAGuardar SaveRecordAtStart();

// The persistent data folder followed by "/12122.yin".
std::string SaveFilePath();

enum class SaveLoadStatus {
  kLoaded,    // datos holds the file's record
  kMissing,   // no file at the path (a first start)
  kRejected,  // the file exists but cannot be read or decoded; error says why
};

struct SaveLoadResult {
  SaveLoadStatus status = SaveLoadStatus::kMissing;
  DatosAGuardar datos;
  std::string error;
};

// Reads and decodes the save file at path, and nothing else: no backup, no retry, nothing
// moved. Anything but a regular file of at most kMaxSaveFileBytes is rejected unread.
SaveLoadResult LoadSaveFile(const std::string& path);

// True when bytes decode as one save record; why not in why.
bool DecodesAsSave(std::string_view bytes, std::string* why);

// The record in bytes that DecodesAsSave accepted.
DatosAGuardar DecodeSave(std::string_view bytes);

// Replaces the file at path with datos encoded as MS-NRBF, keeping the file it replaces as
// PATH.bak (StoreKeptFile). Unless kStored, the reason is in error and the old file stays.
KeptFileStore StoreSaveFile(const std::string& path, const DatosAGuardar& datos,
                            std::string* error);
