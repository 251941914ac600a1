// WavSamples: SDL reads the file and converts its samples to float in place.
#include "platform/audio/wav_samples.h"

#include <SDL.h>

#include <cstring>

std::optional<WavSamples> ReadWavSamples(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return std::nullopt;
  // A data chunk may declare no bytes; SDL then gives no buffer, and there is nothing to read.
  if (bytes == 0 || data == nullptr) {
    SDL_FreeWAV(data);
    return std::nullopt;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                        spec.freq) < 0 ||
      spec.channels < 1 || spec.freq <= 0) {
    SDL_FreeWAV(data);
    return std::nullopt;
  }
  std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), data, bytes);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
  WavSamples out;
  out.channels = spec.channels;
  out.rate = spec.freq;
  out.samples.resize(outBytes / sizeof(float));
  std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(float));
  return out;
}
