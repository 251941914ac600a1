// Writes the fuzzer's seed corpus into the folder given as the only argument: save files as
// the game writes them, with ordinary and extreme values and a long library name.
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "services/nrbf_writer.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_save_seed FOLDER\n");
    return 1;
  }
  const std::string folder = argv[1];

  DatosAGuardar start;
  start.requisitoUp = 100.0f;
  start.desbloqueoNiveles = true;

  DatosAGuardar played = start;
  played.coins = 37;
  played.cantidad1 = 2;
  played.cantidad3 = 1;
  played.exp = 12.5f;

  DatosAGuardar extreme;
  extreme.coins = std::numeric_limits<int32_t>::min();
  extreme.cantidad5 = std::numeric_limits<int32_t>::max();
  extreme.exp = std::numeric_limits<float>::quiet_NaN();
  extreme.requisitoUp = -std::numeric_limits<float>::infinity();

  const bool ok = WriteFile(folder + "/start.yin", WriteDatosAGuardarNrbf(start)) &&
                  WriteFile(folder + "/played.yin", WriteDatosAGuardarNrbf(played)) &&
                  WriteFile(folder + "/extreme.yin", WriteDatosAGuardarNrbf(extreme)) &&
                  WriteFile(folder + "/long_library.yin",
                            WriteDatosAGuardarNrbf(played, std::string(200, 'L')));
  if (!ok) std::perror(folder.c_str());
  return ok ? 0 : 1;
}
