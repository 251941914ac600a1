// Pictures decoded ahead of the first frame: which ones the frame shows, and that a picture
// decoded ahead is the one a first draw decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/formats/media_bytes.h"
#include "tests/platform/render/render_test_support.h"

namespace {
class DecodeAheadTest : public RenderTest {};

// The picture's rows as bytes, for comparing two decodes.
std::string Bytes(const SDL_Surface* s) {
  std::string out;
  for (int y = 0; y < s->h; ++y)
    out.append(static_cast<const char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
               static_cast<size_t>(s->w) * s->format->BytesPerPixel);
  return out;
}

TEST_F(DecodeAheadTest, APictureDecodedAheadIsTheOneAFirstDrawDecodes) {
  assets_.WriteSprite("sky", 40, 20, {20, 90, 200, 255});
  assets_.WriteSprite("coin", 9, 7, {250, 200, 10, 128});
  struct Case {
    const char* name;
  } cases[] = {{"sky"}, {"coin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sprite* drawn = Sprites::Get(c.name);
    ASSERT_NE(drawn, nullptr);
    SDL_Surface* onDraw = Sprites::Pixels(*drawn);
    ASSERT_NE(onDraw, nullptr);
    const std::string expected = Bytes(onDraw);
    const Uint32 format = onDraw->format->format;
    Sprites::Clear();
    const Sprite* ahead = Sprites::Get(c.name);
    ASSERT_NE(ahead, nullptr);
    // The same sprite twice and no sprite at all are taken in stride.
    Sprites::DecodeAhead({ahead, nullptr, ahead});
    // Waits for the batch; with its pixels kept, the file is not read again.
    EXPECT_EQ(Sprites::DecodeProblem(*ahead), "");
    ASSERT_TRUE(std::filesystem::remove(assets_.root() + "/sprites/" + c.name + ".png"));
    SDL_Surface* pixels = Sprites::Pixels(*ahead);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->format->format, format);
    EXPECT_EQ(pixels->w, ahead->width);
    EXPECT_EQ(Bytes(pixels), expected);
    EXPECT_EQ(Sprites::Pixels(*ahead), pixels);  // kept, not decoded again
    Sprites::Clear();
  }
}

TEST_F(DecodeAheadTest, APictureThatFailsAheadIsReportedOnceOnItsFirstDraw) {
  {
    // Whole chunks, but the picture data is not deflate: only decoding finds out.
    std::ofstream out(assets_.root() + "/sprites/noise.png", std::ios::binary);
    out << media_bytes::Png(64, 32, std::string(200, '\x55'));
  }
  const Sprite* noise = Sprites::Get("noise");
  ASSERT_NE(noise, nullptr);
  std::vector<std::string> errors;
  SetLogSink([&](LogLevel level, const std::string& text) {
    if (level == LogLevel::kError) errors.push_back(text);
  });
  Sprites::DecodeAhead({noise});
  EXPECT_EQ(Sprites::Pixels(*noise), nullptr);
  EXPECT_EQ(Sprites::Pixels(*noise), nullptr);
  SetLogSink({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("sprite \"noise\" cannot be decoded"), std::string::npos) << errors[0];
}

TEST_F(DecodeAheadTest, TheFirstFramesPicturesAreThoseOfShownSpritesAndImages) {
  for (const char* name : {"world", "hidden_world", "off_world", "logo", "hidden_logo", "off_logo"})
    assets_.WriteSprite(name, 8, 8, {255, 255, 255, 255});
  auto sprite = [](const char* name) { return Sprites::Get(name); };
  auto renderer = [&](const char* name) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = sprite(name);
    return r;
  };
  renderer("world");
  renderer("hidden_world")->gameObject().SetActive(false);
  renderer("off_world")->SetEnabled(false);
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto image = [&](const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->transform().SetParent(&parent->transform(), false);
    auto* i = go->AddComponent<Image>();
    i->sprite = sprite(name);
    return i;
  };
  GameObject* panel = GameObject::Create("panel");
  panel->AddComponent<RectTransform>();
  panel->transform().SetParent(&canvas->transform(), false);
  image("logo", panel);
  GameObject* closed = GameObject::Create("closed");
  closed->AddComponent<RectTransform>();
  closed->transform().SetParent(&canvas->transform(), false);
  image("hidden_logo", closed);
  closed->SetActive(false);
  image("off_logo", panel)->SetEnabled(false);
  GameObject* plain = GameObject::Create("plain");  // no picture: a plain rectangle
  plain->AddComponent<RectTransform>();
  plain->transform().SetParent(&panel->transform(), false);
  plain->AddComponent<Image>();
  // An image outside any canvas is never drawn.
  GameObject::Create("loose")->AddComponent<Image>()->sprite = sprite("off_world");

  std::vector<std::string> shown;
  for (const Sprite* s : RenderSystem::PicturesOnShow()) shown.push_back(s->name);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"logo", "world"}));
}
}  // namespace
