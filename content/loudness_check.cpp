// Loudness groups from the configuration: the block kinds' impact and break sounds, the pick
// sounds at 21 + kind and the interface list.
#include "content/loudness_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "content/audios_so.h"
#include "content/piece_looks.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/loudness.h"
#include "platform/audio/wav_samples.h"

namespace {

// With kinds 0 to 5 the pick sounds are entries 21 to 26 of audiosEfectos.
constexpr int kPickSoundBase = 21;
constexpr int kCharacterKinds = 6;

struct Group {
  const char* name;
  const char* list;  // the clip list the group's sounds come from
  std::vector<const AudioClip*> clips;
};

void Add(Group& g, const std::vector<const AudioClip*>& list, int index) {
  // An index outside the list is dropped silently, so callers can pass authored values unchecked.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const AudioClip* clip = list[static_cast<size_t>(index)];
  // Clips are compared by pointer, so a sound shared by several kinds is measured once per group.
  if (clip && std::find(g.clips.begin(), g.clips.end(), clip) == g.clips.end())
    g.clips.push_back(clip);
}

// Integrated loudness of the clip's file (the library's lookup order), or nothing.
bool Measure(const AudioClip& clip, const std::string& root, double& lufs) {
  // Passing an error code keeps is_regular_file from throwing; a path that cannot be examined
  // counts as not found and the next folder is tried.
  std::error_code ec;
  for (const char* folder : {"/sounds/", "/music/", "/"}) {
    const std::string path = root + folder + clip.name + ".wav";
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    auto pcm = ReadWavSamples(path);
    // The first file found decides: if it cannot be read, the search ends and later folders are
    // not tried.
    if (!pcm) return false;
    lufs = loudness::IntegratedLufs(pcm->samples, pcm->channels, pcm->rate);
    return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> LoudnessProblems(const AudiosSo& config, const std::string& assetsRoot) {
  Group impacts{"impacts", "audiosEfectos", {}}, breaks{"breaks", "audiosEfectos", {}};
  Group picks{"character picks", "audiosEfectos", {}}, interface {
    "interface", "audios", {}
  };
  // Each kind is dereferenced without a test, so the list must hold no null pointers.
  for (const SpritesSo* kind : config.contenedorTipoBloques) {
    Add(impacts, config.audiosEfectos, kind->audioImpacto);
    Add(breaks, config.audiosEfectos, kind->audioexplosion);
  }
  for (int k = 0; k < kCharacterKinds; ++k) Add(picks, config.audiosEfectos, kPickSoundBase + k);
  for (int i = 0; i < static_cast<int>(config.audios.size()); ++i) Add(interface, config.audios, i);

  std::vector<std::string> problems;
  for (const Group* g : {&impacts, &breaks, &picks, &interface}) {
    // The start values lie far outside any real loudness, so the first measured clip becomes both
    // low and high. That is also why the two tests below are separate and not an else pair.
    std::pair<double, const AudioClip*> low{1e9, nullptr}, high{-1e9, nullptr};
    for (const AudioClip* clip : g->clips) {
      double lufs = 0;
      if (!Measure(*clip, assetsRoot, lufs)) continue;
      if (lufs < low.first) low = {lufs, clip};
      if (lufs > high.first) high = {lufs, clip};
    }
    // A null low means that nothing could be measured, and a single clip spreads 0. From -20.0 to
    // -17.0 LUFS is exactly 3.0 and passes; -20.0 to -16.5 spreads 3.5 and is reported.
    if (!low.second || high.first - low.first <= kMaxLoudnessSpreadDb) continue;
    char line[256];
    // snprintf cuts the line at 255 characters, so very long clip names shorten the message but
    // cannot overrun the buffer.
    std::snprintf(line, sizeof line,
                  "config.json: %s: the %s spread %.1f dB in loudness (%s %.1f to %s %.1f LUFS); "
                  "at most %.0f dB",
                  g->list, g->name, high.first - low.first, low.second->name.c_str(), low.first,
                  high.second->name.c_str(), high.first, kMaxLoudnessSpreadDb);
    problems.push_back(line);
  }
  return problems;
}
