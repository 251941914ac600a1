// Advertising: the service the game calls to offer rewarded videos. Its events reach the game
// on the main loop only: an implementation whose SDK calls back from another thread posts the
// event, and it is delivered at the start of the next frame. A local implementation
// (local_ad_service.h) is the default; no network is used.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Options of an ad request; the game sends none.
struct AdRequest {};

// What a watched video earns; the game ignores both fields.
struct AdReward {
  std::string type;
  double amount = 0;
};

class RewardedVideo;

// A list of handlers for one event of a rewarded video.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(RewardedVideo& sender, Args...)>;
  // Adds a handler; returns an id for Remove.
  int Add(Handler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.id == id; });
  }
  void Clear() { handlers_.clear(); }
  int handlerCount() const { return static_cast<int>(handlers_.size()); }
  // Calls every handler in the order added (a copy, so a handler may add or remove).
  void Raise(RewardedVideo& sender, Args... args) {
    auto copy = handlers_;
    for (auto& h : copy) h.fn(sender, args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  // Starts loading a video for the ad unit; IsLoaded turns true when it has arrived. A failed
  // load leaves IsLoaded false and is not retried.
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  // A video is ready to show.
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video (which is used up); ignored when none is loaded or one is showing.
  virtual void Show() = 0;

  // Raised when the video was watched to the end, before OnClosed.
  AdEvent<const AdReward&> OnRewarded;
  // Raised when the video goes away, watched or not.
  AdEvent<> OnClosed;

  // Queues an event for the main loop; safe from any thread.
  void PostRewarded(AdReward reward);
  void PostClosed();
  // Raises the queued events in order. Main loop only (the service's frame hook).
  void DeliverPending();
  // Drops queued events and handlers (a new run).
  void ClearEvents();

 private:
  struct Pending {
    bool rewarded;
    AdReward reward;
  };
  std::mutex mutex_;
  std::vector<Pending> pending_;
  std::vector<Pending> delivering_;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // Starts the service with the application id.
  virtual void Initialize(const std::string& appId) = 0;
  // The service's single rewarded-video object.
  virtual RewardedVideo& rewardedVideo() = 0;

  // The service the game uses: the one installed, else the process-wide local one.
  static AdService& Instance();
  // Installs another service (not owned); nullptr restores the local one.
  static void Install(AdService* service);
};
