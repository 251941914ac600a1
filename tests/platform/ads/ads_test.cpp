// Rewarded video on the local advertising service: load, show, watch or close, and events
// that always arrive on the main loop.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/ads/local_ad_service.h"
#include "platform/core/time.h"
#include "tests/engine_fixture.h"

namespace {

// Drives a LocalAdService through loading, showing and closing, and records what it raises. SetUp
// subscribes handlers that append one word per event to events_, so a test can compare both order
// and count. Most state changes can be read straight after the call, while events wait for a
// stepped frame, which is why tests step before they look at events_.
class AdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ads_.rewardedVideo().OnRewarded.Add([this](RewardedVideo& sender, const AdReward&) {
      EXPECT_EQ(&sender, &ads_.rewardedVideo());
      events_.push_back("rewarded");
    });
    ads_.rewardedVideo().OnClosed.Add([this](RewardedVideo& sender) {
      EXPECT_EQ(&sender, &ads_.rewardedVideo());
      events_.push_back("closed");
    });
  }
  // With no load delay set, the video is ready as soon as LoadAd returns. A failed ASSERT here
  // leaves only this helper, and the calling test carries on.
  void Ready() {
    ads_.Initialize("app-id");
    ads_.LoadAd(AdRequest{}, "reward-unit");
    ASSERT_TRUE(ads_.IsLoaded());
  }
  using Events = std::vector<std::string>;

  LocalAdService ads_;
  Events events_;
};

TEST_F(AdsTest, LoadsNeedInitialiseAndAnAdUnit) {
  // A request made before Initialize is dropped, not kept: nothing is loaded after Initialize
  // either, until a request with an ad unit is made.
  ads_.LoadAd(AdRequest{}, "reward-unit");
  EXPECT_FALSE(ads_.IsLoaded());
  ads_.Initialize("app-id");
  EXPECT_EQ(ads_.appId(), "app-id");
  ads_.LoadAd(AdRequest{}, "");
  EXPECT_FALSE(ads_.IsLoaded());
  ads_.LoadAd(AdRequest{}, "reward-unit");
  EXPECT_TRUE(ads_.IsLoaded());
}

TEST_F(AdsTest, ShowWithoutALoadedVideoDoesNothing) {
  ads_.Initialize("app-id");
  ads_.Show();
  EXPECT_FALSE(ads_.IsShowing());
  StepSeconds(6.0f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(AdsTest, WatchedToTheEndRaisesRewardThenClosedOnce) {
  Ready();
  ads_.Show();
  EXPECT_TRUE(ads_.IsShowing());
  EXPECT_FALSE(ads_.IsLoaded());  // the video is used up
  ads_.Show();                    // a second press while showing changes nothing
  Time::timeScale = 0.0f;         // the countdown runs on real time
  StepSeconds(LocalAdService::kShowSeconds - 0.1f);
  EXPECT_TRUE(ads_.IsShowing());
  // The tolerance of 0.02 s is a little more than one frame at 60 per second, about 0.017 s.
  EXPECT_NEAR(ads_.SecondsLeft(), 0.1f, 0.02f);
  EXPECT_TRUE(events_.empty());
  StepSeconds(0.2f);
  EXPECT_FALSE(ads_.IsShowing());
  EXPECT_EQ(events_, (Events{"rewarded", "closed"}));
  // The extra wait would bring out a second showing if the press made during the first had been
  // queued.
  StepSeconds(6.0f);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(AdsTest, ClosedEarlyRaisesOnlyClosedOnTheNextFrame) {
  Ready();
  ads_.Show();
  StepSeconds(2.0f);
  ads_.Close();
  EXPECT_FALSE(ads_.IsShowing());
  EXPECT_TRUE(events_.empty());  // never from inside the call that caused it
  Step(1);
  EXPECT_EQ(events_, (Events{"closed"}));
  // Waits on to show that the countdown stopped with the close and no reward follows.
  StepSeconds(6.0f);
  EXPECT_EQ(events_, (Events{"closed"}));
  ads_.Close();  // nothing showing: ignored
  Step(1);
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(AdsTest, ReloadingFromTheClosedHandlerGivesOneRewardPerWatchedVideo) {
  int rewards = 0;
  ads_.rewardedVideo().OnRewarded.Add([&](RewardedVideo&, const AdReward&) { ++rewards; });
  // Runs during delivery of the closed event, after the showing has ended, so the new video is
  // ready for the next round's Show.
  ads_.rewardedVideo().OnClosed.Add(
      [this](RewardedVideo& sender) { sender.LoadAd(AdRequest{}, "reward-unit"); });
  Ready();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ads_.Show();
    StepSeconds(LocalAdService::kShowSeconds + 0.1f);
    EXPECT_EQ(rewards, round + 1);
    EXPECT_TRUE(ads_.IsLoaded());
  }
  // A fourth video closed early: the count stays at 3, yet the closed handler still loads the next
  // one.
  ads_.Show();
  ads_.Close();
  Step(1);
  EXPECT_EQ(rewards, 3);
  EXPECT_TRUE(ads_.IsLoaded());
}

TEST_F(AdsTest, ALoadAskedForWhileShowingArrivesAfterTheClose) {
  Ready();
  ads_.Show();
  ads_.LoadAd(AdRequest{}, "reward-unit");
  EXPECT_FALSE(ads_.IsLoaded());
  ads_.Close();
  // The held request completes inside Close itself, with no frame stepped, unlike the closed
  // event.
  EXPECT_TRUE(ads_.IsLoaded());
}

TEST_F(AdsTest, SlowAndFailedLoads) {
  ads_.Initialize("app-id");
  ads_.SetLoadDelay(1.0f);
  ads_.LoadAd(AdRequest{}, "reward-unit");
  StepSeconds(0.9f);
  EXPECT_FALSE(ads_.IsLoaded());
  ads_.Show();  // pressed before the video arrived
  EXPECT_FALSE(ads_.IsShowing());
  StepSeconds(0.2f);
  // 0.9 s falls short of the 1 s delay and 1.1 s is past it. Still being loaded also shows the
  // early press was not remembered, since showing uses the video up.
  EXPECT_TRUE(ads_.IsLoaded());

  LocalAdService empty;
  empty.Initialize("app-id");
  empty.SetFillAvailable(false);
  empty.LoadAd(AdRequest{}, "reward-unit");
  StepSeconds(3.0f);
  EXPECT_FALSE(empty.IsLoaded());  // not retried
}

TEST_F(AdsTest, EventsPostedFromAnotherThreadArriveOnTheMainLoop) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id handlerThread;
  ads_.rewardedVideo().OnRewarded.Add(
      [&](RewardedVideo&, const AdReward&) { handlerThread = std::this_thread::get_id(); });
  std::thread sdk([this] {
    ads_.rewardedVideo().PostRewarded({"coins", 50});
    ads_.rewardedVideo().PostClosed();
  });
  // Joining first means both posts are finished, so the empty list shows that posting only queues
  // and the next Step delivers, in the order posted.
  sdk.join();
  EXPECT_TRUE(events_.empty());
  Step(1);
  EXPECT_EQ(events_, (Events{"rewarded", "closed"}));
  EXPECT_EQ(handlerThread, mainThread);
}

TEST_F(AdsTest, EngineResetForgetsHandlersAndTheVideo) {
  Ready();
  ads_.Show();
  Engine::Reset();
  EXPECT_FALSE(ads_.IsShowing());
  EXPECT_FALSE(ads_.initialized());
  EXPECT_EQ(ads_.rewardedVideo().OnClosed.handlerCount(), 0);
  // The service works again after a reset, but the handlers added in SetUp are gone, so a fully
  // watched video leaves events_ empty.
  Ready();
  ads_.Show();
  StepSeconds(LocalAdService::kShowSeconds + 0.1f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(AdsTest, TheInstalledServiceIsTheOneTheGameReaches) {
  AdService& local = AdService::Instance();
  EXPECT_NE(dynamic_cast<LocalAdService*>(&local), nullptr);
  AdService::Install(&ads_);
  EXPECT_EQ(&AdService::Instance(), &ads_);
  // Installing null brings back the same default object. It also stops the global from pointing at
  // ads_, which is destroyed with the fixture.
  AdService::Install(nullptr);
  EXPECT_EQ(&AdService::Instance(), &local);
}

}  // namespace
