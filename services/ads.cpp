// Ads: progress state storage and its round trip through the save file. (The services
// singleton is in ads_services.cpp.)
#include "services/ads.h"

#include <string>

#include "platform/core/log.h"
#include "services/save_file.h"

int32_t Ads::coins = 0;
std::array<int32_t, 5> Ads::cantidad = {0, 0, 0, 0, 0};
int32_t Ads::niveles = 0;
int32_t Ads::nivel1 = 0;
float Ads::exp = 0.0f;
float Ads::requisitoUp = kRequisitoUpAtStart;

namespace {

void ApplyToProgress(const DatosAGuardar& datos) {
  Ads::coins = datos.coins;
  Ads::cantidad = {datos.cantidad1, datos.cantidad2, datos.cantidad3, datos.cantidad4,
                   datos.cantidad5};
  Ads::niveles = datos.niveles;
  Ads::nivel1 = datos.nivel1;
  Ads::exp = datos.exp;
  Ads::requisitoUp = datos.requisitoUp;
}

DatosAGuardar FromProgress() {
  DatosAGuardar datos;
  datos.coins = Ads::coins;
  datos.cantidad1 = Ads::cantidad[0];
  datos.cantidad2 = Ads::cantidad[1];
  datos.cantidad3 = Ads::cantidad[2];
  datos.cantidad4 = Ads::cantidad[3];
  datos.cantidad5 = Ads::cantidad[4];
  datos.niveles = Ads::niveles;
  datos.nivel1 = Ads::nivel1;
  datos.exp = Ads::exp;
  datos.requisitoUp = Ads::requisitoUp;
  datos.desbloqueoNiveles = true;
  return datos;
}

}  // namespace

void Ads::Cargar() {
  const std::string path = SaveFilePath();
  LogInfo("%s", path.c_str());
  const SaveLoadResult loaded = LoadSaveFile(path);
  switch (loaded.status) {
    case SaveLoadStatus::kMissing:
      LogInfo("Error");
      return;
    case SaveLoadStatus::kRejected:
      LogError("save file %s not loaded, keeping the current progress: %s", path.c_str(),
               loaded.error.c_str());
      return;
    case SaveLoadStatus::kLoaded:
      ApplyToProgress(loaded.datos);
      return;
  }
}

void Ads::Guardar() {
  const std::string path = SaveFilePath();
  std::string error;
  if (!StoreSaveFile(path, FromProgress(), &error)) {
    LogError("save file %s not written: %s", path.c_str(), error.c_str());
    return;
  }
  // Once the file is whole on disk, so the line never runs ahead of it (the crash test reads it).
  LogInfo("progress saved: %d coins", coins);
}

void Ads::ResetProgressState() {
  ApplyToProgress(SaveRecordAtStart());
}
