// Sprite loading: sizes come from the file header at once, pixels only when a renderer asks.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "tests/platform/render_test_support.h"

namespace {
class SpriteLoadingTest : public RenderTest {
 protected:
  // Writes a file under sprites/ byte for byte.
  void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream out(assets_.root() + "/sprites/" + name + ".png", std::ios::binary);
    out << bytes;
  }
};

TEST_F(SpriteLoadingTest, SizeIsKnownWithoutDecodingAndPixelsFollowOnDemand) {
  assets_.WriteSprite("box", 37, 12, {10, 200, 30, 255});
  const Sprite* box = Sprites::Get("box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 37);
  EXPECT_EQ(box->height, 12);
  SDL_Surface* pixels = Sprites::Pixels(*box);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 37);
  EXPECT_EQ(pixels->h, 12);
  EXPECT_EQ(Sprites::Pixels(*box), pixels);  // decoded once
}

TEST_F(SpriteLoadingTest, DamagedPictureKeepsItsHeaderSizeAndDrawsNothing) {
  // A valid signature and IHDR for 64 x 32, then no image data at all.
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += std::string("\0\0\0\x0dIHDR", 8);
  png += std::string("\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 13);
  WriteBytes("cut", png);
  const Sprite* cut = Sprites::Get("cut");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width, 64);
  EXPECT_EQ(cut->height, 32);
  int errors = 0;
  SetLogSink([&](LogLevel level, const std::string&) { errors += level == LogLevel::kError; });
  EXPECT_EQ(Sprites::Pixels(*cut), nullptr);
  EXPECT_EQ(Sprites::Pixels(*cut), nullptr);
  SetLogSink({});
  EXPECT_EQ(errors, 1);  // reported once, not per frame
}

TEST_F(SpriteLoadingTest, GarbageOrMissingFileIsNoSprite) {
  WriteBytes("noise", "this is not a picture at all");
  SetLogSink([](LogLevel, const std::string&) {});
  EXPECT_EQ(Sprites::Get("noise"), nullptr);
  EXPECT_EQ(Sprites::Get("absent"), nullptr);
  EXPECT_EQ(Sprites::Get("../escape"), nullptr);
  SetLogSink({});
}
}  // namespace
