// Ads: the services class. Its static members hold the player's progress state, which
// outlives levels and scenes, with its load from and save to the save file. As a component it
// is the services singleton that comes with the menu scene: the first one created becomes
// `instance` and survives every scene change; every creation loads the progress, initialises
// the advertising service and sets the frame pacing; the singleton keeps one rewarded video
// loaded and credits 50 coins for each one watched to the end.
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/component.h"

struct AudiosSo;
class RewardedVideo;
struct AdReward;

class Ads : public Component {
 public:
  // Progress state, read and written directly by the game; every change of coins or
  // cantidad is followed by Guardar().
  static int32_t coins;                    // coins owned
  static std::array<int32_t, 5> cantidad;  // charges of power-up i + 1 at index i
  static int32_t niveles;                  // player level on the experience track
  static int32_t nivel1;                   // experience-track milestone
  static float exp;                        // experience points
  static float requisitoUp;                // experience needed for the next player level

  // Coins credited for a rewarded video watched to the end.
  static constexpr int32_t kCoinsReward = 50;
  // Called after a rewarded video has credited its coins, for a screen that shows them: the
  // menu sets it, so that the services know no screen. nullptr: nobody shows them.
  static void (*onCoinsChanged)();

  // count + amount (amount >= 0), held at INT32_MAX. Counts come from the save file and may
  // already be near the top of what it holds; one that wrapped would turn into a debt.
  static int32_t Credited(int32_t count, int32_t amount);

  // The surviving services object; nullptr until the first creation (and after it is gone).
  static Ads* instance;
  // The advertising service's rewarded-video object, taken when the singleton starts.
  RewardedVideo* rewardAd = nullptr;
  // Configuration asset: appID (advertising application id), rewardID (ad unit id).
  const AudiosSo* audiosSoTextos = nullptr;

  // Loads the save file into the progress state. Logs the path; with no file logs "Error".
  // A damaged file is kept aside and its backup taken; with no good copy every value stays.
  // What went wrong is reported for the on-screen notice (platform/storage/kept_file.h).
  // After a Guardar that did not reach the file, the held progress is newer and is kept.
  static void Cargar();

  // Writes the whole progress state to the save file (desbloqueoNiveles true), replacing the
  // old file atomically and keeping it as the backup, then logs "progress saved: N coins".
  // A run that keeps progress in memory logs that it did not save; a failed write is logged
  // and reported for the notice. The state and the old file stay as they were.
  static void Guardar();

  // Puts the progress state back to its start-of-game values (tests, a fresh start).
  static void ResetProgressState();

  // Creation: becomes instance (a later copy destroys its object at the end of the frame),
  // survives scene loads, Cargar, initialises the advertising service with appID, and sets
  // 300 frames per second without vertical sync.
  void Awake() override;
  // Singleton only: takes the rewarded video, registers the two handlers, asks for a video.
  void Start() override;
  void OnDestroy() override;
  void DescribeFields(FieldWriter& w) const override;

  // Shows the rewarded video if one is loaded; otherwise does nothing.
  void MostrarReward();
  // Reward earned: +50 coins, onCoinsChanged (the menu's coin label), Guardar. The event's
  // amount and kind are ignored.
  void HandleRewardBasedVideoRewarded(RewardedVideo& sender, const AdReward& args);
  // Video closed, watched or not: asks for the next one.
  void HandleRewardBasedVideoClosed(RewardedVideo& sender);

 private:
  void PedirReward();
  int rewardedHandler_ = 0;  // handler ids on rewardAd, 0 when not registered
  int closedHandler_ = 0;
};
