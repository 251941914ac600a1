// The save file on disk: the MS-NRBF record read from and written to a kept file.
#include "services/save_file.h"

#include <span>
#include <vector>

#include "platform/core/application.h"
#include "platform/storage/regular_file.h"
#include "services/nrbf_reader.h"
#include "services/nrbf_writer.h"

namespace {

NrbfReadResult Decode(std::string_view bytes) {
  return ReadDatosAGuardarNrbf(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

DatosAGuardar SaveRecordAtStart() {
  DatosAGuardar datos;
  datos.requisitoUp = kRequisitoUpAtStart;
  datos.desbloqueoNiveles = true;
  return datos;
}

std::string SaveFilePath() {
  return Application::PersistentDataPath() + "/12122.yin";
}

bool DecodesAsSave(std::string_view bytes, std::string* why) {
  NrbfReadResult decoded = Decode(bytes);
  if (!decoded.ok && why) *why = std::move(decoded.error);
  return decoded.ok;
}

DatosAGuardar DecodeSave(std::string_view bytes) {
  return Decode(bytes).datos;
}

SaveLoadResult LoadSaveFile(const std::string& path) {
  SaveLoadResult result;
  const FileReadResult read = ReadRegularFile(path, kMaxSaveFileBytes);
  switch (read.status) {
    case FileReadStatus::kMissing:
      result.status = SaveLoadStatus::kMissing;
      return result;
    case FileReadStatus::kNotRegular:
    case FileReadStatus::kTooLarge:
      result.status = SaveLoadStatus::kRejected;
      result.error = read.error + ", not a save file";
      return result;
    case FileReadStatus::kFailed:
      result.status = SaveLoadStatus::kRejected;
      result.error = "cannot read: " + read.error;
      return result;
    case FileReadStatus::kRead:
      break;
  }
  NrbfReadResult decoded = Decode(read.bytes);
  if (!decoded.ok) {
    result.status = SaveLoadStatus::kRejected;
    result.error = std::move(decoded.error);
    return result;
  }
  result.status = SaveLoadStatus::kLoaded;
  result.datos = decoded.datos;
  return result;
}

KeptFileStore StoreSaveFile(const std::string& path, const DatosAGuardar& datos,
                            std::string* error) {
  const std::vector<uint8_t> bytes = WriteDatosAGuardarNrbf(datos);
  return StoreKeptFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}
