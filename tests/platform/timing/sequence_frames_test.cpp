// Coroutine frames of timed sequences come from a reused pool: frames of finished sequences
// are reused, and far more concurrent sequences than the pool starts with (of small, large and
// oversized frames) all run correctly to their end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/timing/timed_sequence.h"
#include "tests/engine_fixture.h"

namespace {
// Keeps `bytes` of state across its waits and checks it survives them: frames that overlapped
// or were handed out twice would corrupt another sequence's state.
template <size_t bytes>
Sequence Holder(uint8_t mark, float seconds, int* finished, int* intact,
                const void** frameAddress) {
  std::array<uint8_t, bytes> state;
  state.fill(mark);
  if (frameAddress) *frameAddress = &state;
  co_await Wait(seconds);
  co_await Wait(seconds);
  bool same = true;
  for (uint8_t v : state) same = same && v == mark;
  *intact += same ? 1 : 0;
  ++*finished;
}

class SequenceFrames : public EngineTest {
 protected:
  int finished_ = 0, intact_ = 0;

  // Starts count sequences with frames of about `bytes`, all waiting at once, and runs them out.
  template <size_t bytes>
  void RunConcurrently(int count) {
    for (int i = 0; i < count; ++i)
      TimedSequences::Start(
          {}, Holder<bytes>(static_cast<uint8_t>(i), 0.05f * static_cast<float>(i % 7), &finished_,
                            &intact_, nullptr));
    EXPECT_EQ(TimedSequences::RunningCount(), count);
    Step(60);
    EXPECT_EQ(TimedSequences::RunningCount(), 0);
    EXPECT_EQ(TimedSequences::FramesInUse(), 0);  // every finished frame went back
  }
};

TEST_F(SequenceFrames, AFinishedSequenceFrameIsReusedByTheNext) {
  const void* first = nullptr;
  const void* second = nullptr;
  TimedSequences::Start({}, Holder<32>(1, 0.1f, &finished_, &intact_, &first));
  Step(30);
  ASSERT_EQ(finished_, 1);
  TimedSequences::Start({}, Holder<32>(2, 0.1f, &finished_, &intact_, &second));
  Step(30);
  EXPECT_EQ(finished_, 2);
  EXPECT_EQ(intact_, 2);
  EXPECT_EQ(second, first);
}

TEST_F(SequenceFrames, ManyMoreConcurrentSequencesThanThePoolStartsWithAllFinish) {
  // Small (piece-sized) frames, of which the pool starts with a few hundred.
  RunConcurrently<16>(3000);
  EXPECT_EQ(finished_, 3000);
  EXPECT_EQ(intact_, 3000);
  // The grown pool serves the same demand again.
  RunConcurrently<16>(3000);
  EXPECT_EQ(finished_, 6000);
  EXPECT_EQ(intact_, 6000);
}

TEST_F(SequenceFrames, LargeAndOversizedFramesRunConcurrently) {
  RunConcurrently<1500>(100);  // the largest pooled class, of which only a few exist at first
  EXPECT_EQ(intact_, 100);
  RunConcurrently<6000>(20);  // beyond every class: served by the heap
  EXPECT_EQ(finished_, 120);
  EXPECT_EQ(intact_, 120);
}

TEST_F(SequenceFrames, StoppedAndUnstartedSequencesReturnTheirFrames) {
  std::vector<SequenceId> ids;
  for (int i = 0; i < 500; ++i)
    ids.push_back(TimedSequences::Start(
        {}, Holder<64>(static_cast<uint8_t>(i), 1.0f, &finished_, &intact_, nullptr)));
  for (size_t i = 0; i < ids.size(); i += 2) TimedSequences::Stop(ids[i]);
  // New sequences take the stopped ones' frames while the others still wait in theirs.
  for (int i = 0; i < 250; ++i)
    TimedSequences::Start(
        {}, Holder<64>(static_cast<uint8_t>(0x80 | i), 0.5f, &finished_, &intact_, nullptr));
  EXPECT_EQ(TimedSequences::RunningCount(), 500);
  Step(150);
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
  EXPECT_EQ(finished_, 500);
  EXPECT_EQ(intact_, 500);
  EXPECT_EQ(TimedSequences::FramesInUse(), 0);
  // A sequence made and dropped without being started gives its frame back as well.
  { Sequence unused = Holder<64>(1, 1.0f, &finished_, &intact_, nullptr); }
  EXPECT_EQ(TimedSequences::FramesInUse(), 0);
  EXPECT_EQ(finished_, 500);
}
}  // namespace
