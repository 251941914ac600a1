// Audio: the sound device behind the audio sources. Opened lazily on first use (or by the
// runner through Init); without a usable device every call still works and keeps the same
// state, only nothing is heard.
#pragma once

#include "platform/audio/audio_clip.h"

// One rule for SDL's drivers that play to no speaker: "dummy" is always silent (its clock is
// not the engine's, so voices run on the engine's clock instead), and "disk" records what a
// player would hear to its file (SDL_DISKAUDIOFILE). SDL picks the driver from
// SDL_AUDIODRIVER, names matched in any case; the rule reads the driver SDL opened.
enum class AudioOutput {
  kDevice,    // Open the sound device; silent when that fails or the driver is "dummy".
  kHeadless,  // Silent, unless the driver is "disk": then the mix is recorded as by kDevice.
  kSilent,    // No device: voices run on the engine's unscaled clock (tests).
};

struct Audio {
  // Opens the output (or switches to another output, stopping every voice). Called by the
  // runner; the first audio call makes a kDevice init otherwise.
  static void Init(AudioOutput output);
  // True when sounds are actually sent to a device (a speaker or the disk driver's file); the
  // device then plays in real time, so a headless run must keep pace with the wall clock.
  static bool HasDevice();
  // Seconds of sound the device has taken since it opened: the device's own clock, which a
  // headless recording keeps pace with. 0 without a device.
  static double DeviceSeconds();
  // Stops every voice and closes the device (clips stay loaded without mixer data).
  static void Shutdown();
  // Number of voices playing now (main clips and one-shots), for tests and diagnostics.
  static int PlayingVoiceCount();
  // Voices playing clip now, and the volume (0..1, all gains and fades included) of the
  // loudest of them; 0 when none. For tests and diagnostics.
  static int PlayingCount(const AudioClip* clip);
  static float PlayingVolume(const AudioClip* clip);

  // Most voices that can sound at once; a one-shot beyond that replaces the oldest one-shot.
  static constexpr int kMaxVoices = 32;
  // A clip starts as a one-shot at most kRetriggerLimit times within kRetriggerWindowSeconds
  // (unscaled); a later start is merged into the newest voice of the clip, which takes the
  // louder volume of the two.
  static constexpr int kRetriggerLimit = 2;
  static constexpr double kRetriggerWindowSeconds = 0.1;
  // At a scene change, looping voices and music fade out over this long (unscaled seconds);
  // other voices of the old scene play to their end.
  static constexpr float kSceneFadeOutSeconds = 0.35f;
  // A scene's music rises over this long when it starts (its source's fadeIn).
  static constexpr float kSceneFadeInSeconds = 0.5f;
};
