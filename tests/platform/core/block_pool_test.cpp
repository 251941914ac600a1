// Block pool: blocks of every class are distinct, aligned and reused; a class that runs dry grows
// and keeps what it made; sizes above the largest class go to the heap.
#include "platform/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {
// 256 bytes per class: four 64-byte blocks, one block of each class from 256 bytes up.
constexpr size_t kSmallChunk = 256;

bool Aligned(const void* p) {
  return reinterpret_cast<uintptr_t>(p) % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0;
}

struct SizeCase {
  size_t bytes;
  size_t firstCapacity;  // blocks the class starts with at kSmallChunk
};

class BlockPoolSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BlockPoolSizeTest, BlocksAreDistinctAlignedAndReusedAfterGrowth) {
  const SizeCase c = GetParam();
  BlockPool pool(kSmallChunk);
  EXPECT_EQ(pool.capacity(c.bytes), c.firstCapacity);

  // Three times the first chunk forces two growths; every live block keeps its own bytes.
  const size_t count = c.firstCapacity * 3;
  std::vector<unsigned char*> blocks;
  for (size_t i = 0; i < count; ++i) {
    auto* b = static_cast<unsigned char*>(pool.Allocate(c.bytes));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Aligned(b));
    std::memset(b, static_cast<int>(i & 0xFF), c.bytes);
    blocks.push_back(b);
  }
  for (size_t i = 0; i < count; ++i)
    for (size_t k = 0; k < c.bytes; ++k)
      ASSERT_EQ(blocks[i][k], static_cast<unsigned char>(i & 0xFF)) << "block " << i;
  EXPECT_EQ(pool.inUse(c.bytes), count);
  const size_t grown = pool.capacity(c.bytes);
  EXPECT_GE(grown, count);

  // Freed blocks come back; the same demand again makes nothing new and reuses the same blocks.
  for (unsigned char* b : blocks) pool.Free(b, c.bytes);
  EXPECT_EQ(pool.inUse(c.bytes), 0u);
  std::set<unsigned char*> before(blocks.begin(), blocks.end());
  std::set<unsigned char*> again;
  for (size_t i = 0; i < count; ++i)
    again.insert(static_cast<unsigned char*>(pool.Allocate(c.bytes)));
  EXPECT_EQ(again, before);
  EXPECT_EQ(pool.capacity(c.bytes), grown);
  for (unsigned char* b : again) pool.Free(b, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Classes, BlockPoolSizeTest,
                         ::testing::Values(SizeCase{1, 4}, SizeCase{64, 4}, SizeCase{65, 2},
                                           SizeCase{104, 2}, SizeCase{256, 1},
                                           SizeCase{BlockPool::kMaxBlock, 1}));

TEST(BlockPool, LastFreedBlockIsTheNextHandedOut) {
  BlockPool pool(kSmallChunk);
  void* a = pool.Allocate(100);
  void* b = pool.Allocate(100);
  pool.Free(a, 100);
  EXPECT_EQ(pool.Allocate(100), a);
  pool.Free(b, 100);
  pool.Free(a, 100);
}

TEST(BlockPool, ClassesDoNotShareBlocks) {
  BlockPool pool(kSmallChunk);
  void* small = pool.Allocate(64);
  void* larger = pool.Allocate(65);
  pool.Free(small, 64);
  EXPECT_NE(pool.Allocate(65), small);  // the 128-byte class grows instead
  EXPECT_EQ(pool.inUse(64), 0u);
  EXPECT_EQ(pool.inUse(128), 2u);
  pool.Free(larger, 65);
}

TEST(BlockPool, SizesAboveTheLargestClassUseTheHeap) {
  BlockPool pool(kSmallChunk);
  const size_t big = BlockPool::kMaxBlock + 1;
  auto* p = static_cast<unsigned char*>(pool.Allocate(big));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Aligned(p));
  std::memset(p, 0xAB, big);  // the sanitizer build checks the whole size is owned
  EXPECT_EQ(pool.capacity(big), 0u);
  EXPECT_EQ(pool.inUse(big), 0u);
  pool.Free(p, big);
  pool.Free(nullptr, 64);  // a no-op, like operator delete
  EXPECT_EQ(pool.inUse(64), 0u);
}
}  // namespace
