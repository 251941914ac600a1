// The save file on disk: its path, loading it defensively and replacing it atomically.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "services/datos_a_guardar.h"

// requisitoUp of a first start; every other progress value starts at 0.
inline constexpr float kRequisitoUpAtStart = 100.0f;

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

// Reads and decodes the save file at path. Files larger than any save are rejected unread.
SaveLoadResult LoadSaveFile(const std::string& path);

// Replaces the file at path with datos encoded as MS-NRBF, so that a crash or a full disk at
// any point leaves either the old or the new file whole: WriteSaveTemp, then CommitSaveTemp.
// Returns false with the reason in error; the old file is then untouched.
bool StoreSaveFile(const std::string& path, const DatosAGuardar& datos, std::string* error);

// Step 1: writes bytes to path + ".tmp" in the same folder and flushes them to disk.
bool WriteSaveTemp(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

// Step 2: renames path + ".tmp" over path and flushes the folder entry.
bool CommitSaveTemp(const std::string& path, std::string* error);
