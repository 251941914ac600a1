// AudioClips: every sound loaded once, by name.
//
// A clip name is the WAV file's path without ".wav", looked up in this order under
// Assets::Root(): sounds/<name>.wav, music/<name>.wav, <name>.wav. So "ui_click" is
// sounds/ui_click.wav, "menu" or "music/menu" is music/menu.wav.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

struct AudioClips {
  // The clip with that name, loaded on first request; nullptr (logged once) when no regular
  // file matches (nothing else is opened) or the file fails wav_file::Check. The pointer stays
  // valid until Clear.
  static const AudioClip* Get(std::string_view name);
  // Why Get gave nullptr for name: "<path under the assets> <problem>" (also for a place that
  // holds a FIFO, a folder or a loop of links), or "" when nothing is there (or Get has not
  // been asked).
  static std::string Problem(std::string_view name);
  // Decodes the clip's file once, for a check, and frees it. "" when it decodes.
  static std::string DecodeProblem(const AudioClip& clip);
  // Forgets every clip (a new assets root, or a test). Only when no audio source uses one.
  static void Clear();
  // Every name Get was asked for since the last Clear, loaded or not, sorted.
  static std::vector<std::string> AskedNames();
};
