// AudioClips: the clip cache. Every WAV's header is checked before anything is loaded; without
// a device the header alone gives the length, so silent voices end when heard ones would.
#include "platform/audio/audio_clips.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_voices.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/formats/json_reader.h"
#include "platform/formats/wav_file.h"

namespace {

// nullptr entries remember names that failed, so a missing file is logged once.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
  return cache;
}
// Why a name failed ("" when no file matched).
std::map<std::string, std::string, std::less<>>& Problems() {
  static std::map<std::string, std::string, std::less<>> problems;
  return problems;
}

// The first of the clip's places that holds a regular file; "" when none does, with why not
// in `problem` when one of them holds something else (a FIFO, a folder, a loop of links).
std::string FindFile(std::string_view name, std::string* problem = nullptr) {
  for (const char* folder : {"sounds/", "music/", ""}) {
    const std::string relative = std::string(folder) + std::string(name) + ".wav";
    std::string path = Assets::Path(relative);
    const std::string there = RegularFileProblem(path);
    if (there.empty()) return path;
    if (problem && problem->empty() && there != kFileNotThere) *problem = relative + " " + there;
  }
  return {};
}

// Only called for files that wav_file::Check accepted, so the mixer reads what is there.
void LoadChunk(AudioClip& clip, const std::string& path) {
  if (!audio_voices::DeviceSettled()) return;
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
  // Names come from content, but a modded file may carry anything: stay inside assets/.
  std::string problem;
  const std::string path =
      json_reader::IsSafeRelativeName(std::string(name)) ? FindFile(name, &problem) : std::string();
  wav_file::WavInfo info;
  if (!path.empty()) problem = wav_file::Check(path, info);
  if (path.empty() && !problem.empty()) {
    LogWarning("sound %s", problem.c_str());
  } else if (path.empty()) {
    LogWarning("no sound named \"%.*s\"", static_cast<int>(name.size()), name.data());
  } else if (!problem.empty()) {
    problem = path.substr(Assets::Root().size() + 1) + " " + problem;
    LogWarning("sound %s", problem.c_str());
  } else {
    clip = std::make_unique<AudioClip>();
    clip->name = std::string(name);
    // From the header: the length is known without reading the samples.
    clip->length = static_cast<float>(info.dataBytes / (info.channels * info.bitsPerSample / 8)) /
                   static_cast<float>(info.rate);
    LoadChunk(*clip, path);
  }
  if (!clip) Problems()[std::string(name)] = problem;
  auto& slot = cache[std::string(name)];
  slot = std::move(clip);
  return slot.get();
}

std::string AudioClips::Problem(std::string_view name) {
  auto it = Problems().find(name);
  return it == Problems().end() ? std::string() : it->second;
}

std::string AudioClips::DecodeProblem(const AudioClip& clip) {
  const std::string path = FindFile(clip.name);
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (path.empty() || !SDL_LoadWAV(path.c_str(), &spec, &data, &bytes))
    return "sound \"" + clip.name + "\" cannot be decoded: " + std::string(SDL_GetError());
  SDL_FreeWAV(data);
  return "";
}

void AudioClips::Clear() {
  for (auto& [name, clip] : Cache())
    if (clip) FreeChunk(*clip);
  Cache().clear();
  Problems().clear();
}

std::vector<std::string> AudioClips::AskedNames() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : Cache()) names.push_back(name);
  return names;  // the cache is ordered by name
}
