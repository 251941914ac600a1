// Play reports: what the pieces tell the level manager, as plain records, instead of calling
// it. A block that broke, an enemy that died, a sound wanted. During a physics step's contact
// and trigger calls the reports are gathered and handed to the manager right after the last
// of those calls, the way the engine hands over its own contact reports after the step; a
// report made outside them reaches the manager at once. The manager also lends the pieces the
// configuration asset they read their looks from.
#pragma once

#include <cstdint>
#include <functional>

struct AudiosSo;

namespace play_reports {

enum class Kind : uint8_t {
  kSound,       // effect sound `sound` (AudiosSo::audiosEfectos) at `volume`
  kBlockBroke,  // a block broke: its points
  kEnemyDied,   // an enemy died: its points, and the win once none is left
};

struct Report {
  Kind kind = Kind::kSound;
  int32_t sound = 0;
  float volume = 1;
};

// Tells the manager (see above). Without a listener nothing happens.
void Send(const Report& report);
inline void Sound(int32_t sound, float volume = 1) {
  Send({Kind::kSound, sound, volume});
}

// The configuration asset of the level being played; nullptr without a listener.
const AudiosSo* Configuration();

// The manager's side: `read` takes every report in the order sent, `afterBatch` runs once after
// each batch read (a single report outside a step's calls is a batch of one), `configuration`
// lends the asset. `owner` identifies the listener for StopListening.
struct Listener {
  const void* owner = nullptr;
  std::function<void(const Report&)> read;
  std::function<void()> afterBatch;
  std::function<const AudiosSo*()> configuration;
};
void Listen(Listener listener);
// Drops the listener if `owner` is the one listening (reports still gathered are dropped too).
void StopListening(const void* owner);

}  // namespace play_reports
