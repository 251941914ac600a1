// Ads: progress state storage and its round trip through the save file. (The services
// singleton is in ads_services.cpp.)
#include "services/ads.h"

#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/progress_problem.h"
#include "platform/storage/write_access.h"
#include "services/save_file.h"

int32_t Ads::coins = 0;
std::array<int32_t, 5> Ads::cantidad = {0, 0, 0, 0, 0};
int32_t Ads::niveles = 0;
int32_t Ads::nivel1 = 0;
float Ads::exp = 0.0f;
float Ads::requisitoUp = kRequisitoUpAtStart;

namespace {

// True while the progress held in memory has changes the save file lacks: the last Guardar
// failed (a full disk) or this run keeps progress in memory (another game holds the folder, a
// --level run). A later Cargar (a services object that comes with a reloaded menu) must then
// keep what is held: the file is older, and loading it would take back coins the player saw.
bool memoryAheadOfFile = false;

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

int32_t Ads::Credited(int32_t count, int32_t amount) {
  return count > INT32_MAX - amount ? INT32_MAX : count + amount;
}

void Ads::Cargar() {
  const std::string path = SaveFilePath();
  LogInfo("%s", path.c_str());
  const KeptFileLoad loaded = LoadKeptFile(path, kMaxSaveFileBytes, DecodesAsSave);
  if (loaded.missing) LogInfo("Error");
  // A game that may not write touched nothing: it tells only why it does not save.
  if (const ProgressProblem inMemory = InMemoryProblem(); inMemory != ProgressProblem::kNone)
    ReportProgressProblem(inMemory);
  else if (const ProgressProblem problem = loaded.PlayerProblem();
           problem != ProgressProblem::kNone)
    ReportProgressProblem(problem);
  if (loaded.origin == KeptFileOrigin::kNone) {
    if (!loaded.problem.empty())
      LogError("save file %s not loaded, keeping the current progress: %s", path.c_str(),
               loaded.problem.c_str());
    return;
  }
  if (memoryAheadOfFile) {
    LogInfo("save file %s is older than the progress held; keeping the progress (%d coins)",
            path.c_str(), coins);
    return;
  }
  ApplyToProgress(DecodeSave(loaded.bytes));
}

void Ads::Guardar() {
  const std::string path = SaveFilePath();
  std::string error;
  switch (StoreSaveFile(path, FromProgress(), &error)) {
    case KeptFileStore::kStored:
      memoryAheadOfFile = false;
      // Once the file is whole on disk, so the line never runs ahead of it (the crash test
      // reads it).
      LogInfo("progress saved: %d coins", coins);
      return;
    case KeptFileStore::kNotAllowed:
      memoryAheadOfFile = true;
      [[fallthrough]];
    case KeptFileStore::kLeftAlone:
      // An unreadable file stays the player's progress: what is held came from the backup, so
      // a later load that can read the file takes it. Told once already (at the start or the
      // load); the coins stay in memory.
      LogInfo("progress not saved (%s): %d coins kept in memory", error.c_str(), coins);
      return;
    case KeptFileStore::kFailed:
      memoryAheadOfFile = true;
      LogError("save file %s not written: %s", path.c_str(), error.c_str());
      ReportProgressProblem(ProgressProblem::kNotSaved);
      return;
  }
}

void Ads::ResetProgressState() {
  memoryAheadOfFile = false;
  ApplyToProgress(SaveRecordAtStart());
}
