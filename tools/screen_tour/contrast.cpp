// Contrast measurement: frames drawn with and without what is measured, compared pixel by pixel.
#include "tools/screen_tour/contrast.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/present/render_system.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tools/screen_tour/layout_snapshot.h"

namespace contrast {
namespace {

// Name of the trajectory preview's dots (the pool's template).
constexpr const char* kDot = "Trayectoria";
// Part of the name of the result panel's empty star slots.
constexpr const char* kEmptyStar = "Estrella vacia";
// The level buttons' faces with their stars drawn in (open and one to three stars, the first
// four of spritesBotones), and the open face without its stars, the ground they are measured on.
constexpr size_t kStarredFaces = 4;
constexpr const char* kStarlessFace = "ui/level_face";
// A pixel a mark changes by less than this on every channel is not the mark's.
constexpr int kChanged = 8;
// Screen pixels of outline from which it reads as the ground right behind a text's fill.
constexpr float kReadableOutline = 2;

float Linear(uint8_t c) {
  const float v = static_cast<float>(c) / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

Rgb Unpack(uint32_t p) {
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
}

float Lum(Rgb c) {
  return Luminance(c.r, c.g, c.b);
}

Rgb Over(const Color& top, Rgb under) {
  auto mix = [&top](float t, uint8_t u) {
    const float v = t * 255.0f * top.a + static_cast<float>(u) * (1 - top.a);
    return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
}

// A frame of the whole surface (bars too), top row first.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Frame Draw(SDL_Renderer* renderer) {
  const float held = Time::timeScale;
  Time::timeScale = 0;
  Engine::RunFrame(1.0f / 60.0f);
  Time::timeScale = held;
  Frame f;
  SDL_GetRendererOutputSize(renderer, &f.width, &f.height);
  f.pixels.resize(static_cast<size_t>(f.width * f.height));
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, f.pixels.data(), f.width * 4);
  return f;
}

// The surface pixels under a rectangle of the screen (pixels, origin bottom-left), clipped.
template <class Visit>
void ForEachPixel(const Frame& f, const Rect& r, Visit visit) {
  const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
  const int x1 = std::min(f.width, static_cast<int>(std::ceil(r.x + r.width)));
  const float top = static_cast<float>(Screen::height) - (r.y + r.height);
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int y1 = std::min(f.height, static_cast<int>(std::ceil(top + r.height)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) visit(x, y);
}

// The value that `share` of the values reach (0.9: all but the worst tenth).
float Reached(std::vector<float>& values, float share) {
  if (values.empty()) return 21;
  std::sort(values.begin(), values.end(), std::greater<float>());
  const size_t i =
      std::min(values.size() - 1, static_cast<size_t>(share * static_cast<float>(values.size())));
  return values[i];
}

Rect Grown(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Whether the text is written on a panel, button or plate drawn under it, rather than on the
// world (a full-screen picture is a cover, not a plate).
bool OnAPicture(const layout_check::Box& text, const std::vector<const layout_check::Box*>& shown) {
  const Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  for (const layout_check::Box* b : shown)
    if (b->kind == layout_check::Box::Kind::kPicture && b->opaque && b->order < text.order &&
        Contains(b->rect, text.rect) && !Contains(b->rect, screen))
      return true;
  return false;
}

void MeasureTexts(SDL_Renderer* renderer, const std::vector<const layout_check::Box*>& shown,
                  std::vector<Reading>& out) {
  std::vector<std::pair<const layout_check::Box*, Text*>> texts;
  for (const layout_check::Box* b : shown)
    if (b->kind == layout_check::Box::Kind::kText)
      if (Text* t = const_cast<GameObject*>(b->object)->GetComponent<Text>())
        texts.push_back({b, t});
  for (auto& [box, text] : texts) text->SetEnabled(false);
  const Frame behind = Draw(renderer);
  for (auto& [box, text] : texts) text->SetEnabled(true);
  for (auto& [box, text] : texts) {
    const Color fill = text->drawColor();
    Color outline = text->outlineColor;
    outline.a *= fill.a;
    const bool outlined = text->outlineWidth > 0 && outline.a > 0;
    const float pixelsPerUnit = box->textPixels / static_cast<float>(std::max(1, text->fontSize));
    const float grow = outlined ? static_cast<float>(text->outlineWidth) * pixelsPerUnit : 0;
    std::vector<float> ratios;
    ForEachPixel(behind, Grown(box->rect, grow), [&](int x, int y) {
      const Rgb bg = Unpack(behind.At(x, y));
      float r = Ratio(Lum(Over(fill, bg)), Lum(bg));
      if (outlined) r = std::max(r, Ratio(Lum(Over(outline, bg)), Lum(bg)));
      ratios.push_back(r);
    });
    const float ground = Reached(ratios, 0.9f);
    float figure = ground;
    // An outline wide enough to see is what lies right behind the fill.
    if (outlined && grow >= kReadableOutline) {
      const Rgb plain = Over(fill, {0, 0, 0}), rim = Over(outline, {0, 0, 0});
      figure = std::max(figure, Ratio(Lum(plain), Lum(rim)));
    }
    out.push_back({box->path, false, figure, ground, !OnAPicture(*box, shown)});
  }
}

bool Changed(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) >= kChanged || std::abs(a.g - b.g) >= kChanged ||
         std::abs(a.b - b.b) >= kChanged;
}

// The smallest rectangle (screen pixels, origin bottom-left) holding every pixel of `where` the
// mark changes; `where` itself when it changes none.
Rect ChangedPart(const Frame& with, const Frame& without, const Rect& where) {
  int x0 = with.width, x1 = -1, y0 = with.height, y1 = -1;
  ForEachPixel(with, where, [&](int x, int y) {
    if (!Changed(Unpack(with.At(x, y)), Unpack(without.At(x, y)))) return;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  });
  if (x1 < 0) return where;
  // Rows were counted from the top.
  return {static_cast<float>(x0), static_cast<float>(Screen::height - 1 - y1),
          static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
}

// The mark's figure: a mark is read by its darkest and its lightest colour (a rim and a core;
// the 10th and 90th percentiles of the pixels it changes, past their blended edges), so over
// what lies behind it, the better of the two's contrast with each pixel, reached by 90 % of
// them. -1 when the mark changes nothing (it is covered).
float MarkFigure(const Frame& with, const Frame& without, const Rect& where, float& ground) {
  std::vector<std::pair<float, Rgb>> tones;
  std::vector<Rgb> behind;
  ForEachPixel(with, where, [&](int x, int y) {
    const Rgb a = Unpack(with.At(x, y)), b = Unpack(without.At(x, y));
    behind.push_back(b);
    if (Changed(a, b)) tones.push_back({Lum(a), a});
  });
  if (tones.empty()) return -1;
  std::sort(tones.begin(), tones.end(),
            [](const auto& p, const auto& q) { return p.first < q.first; });
  const float dark = tones[tones.size() / 10].first;
  const float light = tones[tones.size() - 1 - tones.size() / 10].first;
  std::vector<float> ratios;
  for (const Rgb& b : behind) ratios.push_back(std::max(Ratio(dark, Lum(b)), Ratio(light, Lum(b))));
  // A rim around a core reads on anything when the two stand apart.
  ground = Reached(ratios, 0.9f);
  return std::max(ground, Ratio(dark, light));
}

struct Mark {
  std::string name;
  Rect where;
  std::function<void(bool)> show;
  // Measured over the part of `where` it changes only: stars drawn into a picture, against
  // the picture's own face around them rather than all of it.
  bool changedPartOnly = false;
};

// An empty star slot with its earned star over it shows nothing of itself.
bool Covered(const layout_check::Box& slot, const std::vector<const layout_check::Box*>& shown) {
  const size_t at = slot.path.find(kEmptyStar);
  const std::string star =
      slot.path.substr(0, at) + "Estrella" + slot.path.substr(at + std::string(kEmptyStar).size());
  for (const layout_check::Box* b : shown)
    if (b->path == star && b->kind == layout_check::Box::Kind::kPicture) return true;
  return false;
}

// Whether the picture is a level button's face with its stars drawn in.
bool StarredFace(const Sprite* sprite) {
  const GameContent* content = Content::Get();
  if (sprite == nullptr || content == nullptr) return false;
  const auto& faces = content->config.spritesBotones;
  return std::find(faces.begin(), faces.begin() + std::min(faces.size(), kStarredFaces), sprite) !=
         faces.begin() + std::min(faces.size(), kStarredFaces);
}

std::vector<Mark> FindMarks(const std::vector<const layout_check::Box*>& shown) {
  std::vector<Mark> marks;
  for (const layout_check::Box* b : shown)
    if (b->kind == layout_check::Box::Kind::kPicture &&
        b->path.find(kEmptyStar) != std::string::npos && !Covered(*b, shown))
      if (Image* image = const_cast<GameObject*>(b->object)->GetComponent<Image>())
        marks.push_back({b->path, b->rect, [image](bool on) { image->SetEnabled(on); }});
  // A level button's stars: its face drawn without them is the frame without the mark.
  if (const Sprite* starless = Sprites::Get(kStarlessFace))
    for (const layout_check::Box* b : shown)
      if (b->kind == layout_check::Box::Kind::kPicture)
        if (Image* image = const_cast<GameObject*>(b->object)->GetComponent<Image>();
            image && StarredFace(image->sprite)) {
          const Sprite* face = image->sprite;
          marks.push_back(
              {b->path + " (stars)", b->rect,
               [image, face, starless](bool on) { image->sprite = on ? face : starless; }, true});
        }
  const Camera* camera = Camera::main();
  if (!camera) return marks;
  const float ppu = camera->PixelsPerUnit();
  for (const auto& o : World::Get().objects()) {
    if (o->IsDestroyed() || o->name() != kDot || !o->activeInHierarchy()) continue;
    SpriteRenderer* sr = o->GetComponent<SpriteRenderer>();
    if (!sr || !sr->enabled() || !sr->sprite) continue;
    const Vector3 at = camera->WorldToScreenPoint(o->transform().position());
    const Vector3 scale = o->transform().lossyScale();
    const Vector2 size = sr->sprite->worldSize();
    const float w = size.x * std::abs(scale.x) * ppu, h = size.y * std::abs(scale.y) * ppu;
    marks.push_back(
        {kDot, {at.x - w / 2, at.y - h / 2, w, h}, [sr](bool on) { sr->SetEnabled(on); }});
  }
  return marks;
}

void MeasureMarks(SDL_Renderer* renderer, const std::vector<const layout_check::Box*>& shown,
                  std::vector<Reading>& out) {
  std::vector<Mark> marks = FindMarks(shown);
  if (marks.empty()) return;
  const Frame with = Draw(renderer);
  for (Mark& m : marks) m.show(false);
  const Frame without = Draw(renderer);
  for (Mark& m : marks) m.show(true);
  for (const Mark& m : marks) {
    float ground = 0;
    const Rect where = m.changedPartOnly ? ChangedPart(with, without, m.where) : m.where;
    const float figure = MarkFigure(with, without, where, ground);
    if (figure >= 0) out.push_back({m.name, true, figure, ground, false});  // covered: none
  }
}

}  // namespace

float Luminance(uint8_t r, uint8_t g, uint8_t b) {
  return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}

float Ratio(float a, float b) {
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

std::vector<Reading> MeasureScreen(SDL_Renderer* renderer) {
  std::vector<Reading> out;
  RenderSystem::Attach(renderer);
  const std::vector<layout_check::Box> boxes = layout_check::Snapshot();
  const std::vector<const layout_check::Box*> shown = layout_check::OnScreen(boxes);
  MeasureTexts(renderer, shown, out);
  MeasureMarks(renderer, shown, out);
  RenderSystem::Attach(nullptr);
  return out;
}

}  // namespace contrast
