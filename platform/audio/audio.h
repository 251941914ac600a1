// Audio: the sound device behind the audio sources. Opened lazily on first use (or by the
// runner through Init); without a usable device every call still works and keeps the same
// state, only nothing is heard.
#pragma once

enum class AudioOutput {
  kDevice,  // Open the sound device; falls back to kSilent when that fails.
  kSilent,  // No device: voices run on the engine's unscaled clock (headless runs, tests).
};

struct Audio {
  // Opens the output (or switches to another output, stopping every voice). Called by the
  // runner; the first audio call makes a kDevice init otherwise, which is silent when the
  // SDL audio driver is "dummy" or "disk" (their clock is not the engine's).
  static void Init(AudioOutput output);
  // True when sounds are actually sent to a device.
  static bool HasDevice();
  // Stops every voice and closes the device (clips stay loaded without mixer data).
  static void Shutdown();
  // Number of voices playing now (main clips and one-shots), for tests and diagnostics.
  static int PlayingVoiceCount();
  // Most voices that can sound at once; a one-shot beyond that replaces the oldest one-shot.
  static constexpr int kMaxVoices = 32;
};
