// Sprite loading: sizes come from the file header at once, pixels only when a renderer asks.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "tests/platform/formats/media_bytes.h"
#include "tests/platform/render/render_test_support.h"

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
  EXPECT_EQ(Sprites::DecodeProblem(*box), "");
  EXPECT_EQ(pixels->w, 37);
  EXPECT_EQ(pixels->h, 12);
  EXPECT_EQ(Sprites::Pixels(*box), pixels);  // decoded once
}

TEST_F(SpriteLoadingTest, DamagedPictureIsNoSpriteAndSaysWhy) {
  // A valid signature and IHDR for 64 x 32, then nothing: the file was cut.
  WriteBytes("cut", media_bytes::PngSignature() + media_bytes::Ihdr(64, 32));
  // A 65535 x 65535 header: refused before any pixel memory is asked for.
  WriteBytes("huge", media_bytes::Png(65535, 65535, std::string(4, '\0')));
  SetLogSink([](LogLevel, const std::string&) {});
  EXPECT_EQ(Sprites::Get("cut"), nullptr);
  EXPECT_EQ(Sprites::Get("huge"), nullptr);
  SetLogSink({});
  EXPECT_EQ(Sprites::Problem("cut"), "sprites/cut.png ends before its IEND chunk (truncated)");
  EXPECT_EQ(Sprites::Problem("huge"),
            "sprites/huge.png claims 65535 x 65535 pixels; at most 8192 x 8192");
  EXPECT_EQ(Sprites::Problem("absent"), "");
  EXPECT_EQ(Sprites::LoadedCount(), 0);
}

TEST_F(SpriteLoadingTest, PictureThatCannotBeDecodedKeepsItsSizeAndDrawsNothing) {
  // Every chunk whole, but the picture data is not deflate: only decoding finds out.
  WriteBytes("noise", media_bytes::Png(64, 32, std::string(200, '\x55')));
  const Sprite* noise = Sprites::Get("noise");
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->width, 64);
  EXPECT_EQ(noise->height, 32);
  EXPECT_NE(Sprites::DecodeProblem(*noise), "");
  int errors = 0;
  SetLogSink([&](LogLevel level, const std::string&) { errors += level == LogLevel::kError; });
  EXPECT_EQ(Sprites::Pixels(*noise), nullptr);
  EXPECT_EQ(Sprites::Pixels(*noise), nullptr);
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
