// AudioClips: the clip cache. Without a device the WAV is still read once, for its length,
// so silent voices end when heard ones would.
#include "platform/audio/audio_clips.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_voices.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace {

// nullptr entries remember names that failed, so a missing file is logged once.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

// Names come from our content, but a modded file may carry anything: stay inside assets/.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  return name.find("..") == std::string_view::npos;
}

std::string FindFile(std::string_view name) {
  std::error_code ec;
  for (const char* folder : {"sounds/", "music/", ""}) {
    std::string path = Assets::Path(std::string(folder) + std::string(name) + ".wav");
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

// Length in seconds of a WAV file, or a negative value when it is not a readable WAV.
float ReadLength(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return -1.0f;
  SDL_FreeWAV(data);
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frameBytes <= 0 || spec.freq <= 0) return -1.0f;
  return static_cast<float>(bytes / frameBytes) / static_cast<float>(spec.freq);
}

void LoadChunk(AudioClip& clip, const std::string& path) {
  if (!Audio::HasDevice()) return;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    LogWarning("sound %s: %s", path.c_str(), Mix_GetError());
    return;
  }
  clip.chunk = chunk;
}

void FreeChunk(AudioClip& clip) {
  if (clip.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.chunk));
  clip.chunk = nullptr;
}

}  // namespace

// Called by audio.cpp whenever the output changes: frees or loads every clip's mixer data.
void AudioClipsRebind() {
  for (auto& [name, clip] : Cache()) {
    if (!clip) continue;
    FreeChunk(*clip);
    LoadChunk(*clip, FindFile(name));
  }
}

const AudioClip* AudioClips::Get(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  audio_voices::EnsureInit();
  std::unique_ptr<AudioClip> clip;
  const std::string path = SafeName(name) ? FindFile(name) : std::string();
  if (path.empty()) {
    LogWarning("no sound named \"%.*s\"", static_cast<int>(name.size()), name.data());
  } else if (float length = ReadLength(path); length < 0) {
    LogWarning("sound %s is not a readable WAV: %s", path.c_str(), SDL_GetError());
  } else {
    clip = std::make_unique<AudioClip>();
    clip->name = std::string(name);
    clip->length = length;
    LoadChunk(*clip, path);
  }
  auto& slot = cache[std::string(name)];
  slot = std::move(clip);
  return slot.get();
}

void AudioClips::Clear() {
  for (auto& [name, clip] : Cache())
    if (clip) FreeChunk(*clip);
  Cache().clear();
}
