// Rendering: the world pass (renderers through the main camera) and the widget pass, plus the
// shared drawing helpers. Sorting uses std::sort on a reused list, so a frame allocates nothing
// once the lists and scratch buffers have grown to the scene's size.
#include "platform/present/render_system.h"
#include "platform/scene/game_object.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/opaque_cover.h"
#include "platform/render/picture_opacity.h"
#include "platform/render/render_context.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/text_picture.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace {
int g_lastDrawCount = 0;
FrameFill g_fill, g_lastFill;  // this frame's counts, the last finished frame's
// A sprite's texture, uploaded on first draw with what is known of its opacity. A failed upload
// is not retried (nor logged again) every frame; attaching a new renderer tries again.
struct TextureSlot {
  SDL_Texture* texture = nullptr;
  PictureOpacity opacity;
  bool tried = false;
};
std::vector<TextureSlot> g_textures;  // by sprite slot
TextureSlot g_white;
RenderContext g_world;

void DropTextures() {
  // Textures die with their renderer; only live ones are destroyed here.
  DrawContext::ForgetScratch(render_registry::Target() != nullptr);
  if (render_registry::Target() != nullptr) {
    for (const TextureSlot& t : g_textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
    if (g_white.texture) SDL_DestroyTexture(g_white.texture);
  }
  g_textures.clear();
  g_white = {};
}

void Upload(const Sprite& sprite, TextureSlot& slot) {
  SDL_Surface* pixels = Sprites::Pixels(sprite);
  if (pixels == nullptr || render_registry::Target() == nullptr) return;
  slot.texture = SDL_CreateTextureFromSurface(render_registry::Target(), pixels);
  if (slot.texture == nullptr) {
    LogError("texture for sprite \"%s\": %s", sprite.name.c_str(), SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
  slot.opacity = OpacityOf(pixels);
}

// The slot of a sprite's texture, uploaded on first use; nullptr for no sprite or no screen.
TextureSlot* SlotOf(const Sprite* sprite) {
  if (sprite == nullptr || render_registry::Target() == nullptr) return nullptr;
  TextureSlot* slot = nullptr;
  if (sprite == Sprites::White()) {
    slot = &g_white;
  } else {
    if (sprite->texture < 0) return nullptr;
    const size_t at = static_cast<size_t>(sprite->texture);
    if (at >= g_textures.size()) g_textures.resize(at + 1);
    slot = &g_textures[at];
  }
  if (!slot->tried) {
    slot->tried = true;
    Upload(*sprite, *slot);
  }
  return slot;
}

// The primary button of the input layer, which has already rolled this frame's state.
PointerFrame PointerFromInput() {
  return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
          Input::mousePosition().xy()};
}

class WorldPass : public EngineSystem {
 public:
  void BeginFrame() override {
    // The main camera's framing decides the view before anything measures the screen.
    const Camera* cam = Camera::main();
    Screen::SetMinimumAspect(cam ? cam->minimumAspect : 0);
    if (source_) UI::HandlePointer(source_());
  }
  void Render() override;
  void Reset() override {
    UI::ResetPointer();
    render_registry::RestartSerials();
    Screen::SetMinimumAspect(0);
  }
  void BeforeSceneUnload() override { UI::ResetPointer(); }
  UI::PointerSource source_ = PointerFromInput;

 private:
  // Back to front: the part of the view each renderer can still show once the opaque covers of
  // those drawn after it are taken away. True when the covers leave nothing of the view open.
  bool FindShownParts(const SDL_Rect& view);
  std::vector<Renderer*> order_;
  std::vector<SDL_Rect> shown_;  // by draw order
};

WorldPass g_pass;

bool DrawsBefore(const Renderer* a, const Renderer* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return a->serial() < b->serial();
}

void DrawWidgets(SDL_Renderer* renderer);

bool WorldPass::FindShownParts(const SDL_Rect& view) {
  shown_.resize(order_.size());
  SDL_Rect open = view;
  for (size_t i = order_.size(); i-- > 0;) {
    shown_[i] = open;
    SDL_Rect cover;
    if (open.w > 0 && open.h > 0 && order_[i]->OpaqueCover(g_world, cover))
      open = Uncovered(open, cover);
  }
  return open.w <= 0 || open.h <= 0;
}

void WorldPass::Render() {
  // Without a screen nothing is drawn, so nothing is laid out for drawing either.
  if (render_registry::Target() == nullptr) return;
  SDL_Renderer* r = render_registry::Target();
  g_fill = {};
  g_world.sdl = r;
  g_world.fill = &g_fill;
  g_world.screenW = Screen::viewWidth;
  g_world.screenH = Screen::viewHeight;
  Camera* cam = Camera::main();
  const Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
  const SDL_Color c = DrawContext::ToSdl(bg);
  // The viewport is set every frame from the screen's view, so a resize the renderer was not
  // told about (or a letterbox) never leaves the picture stretched or cropped. A logical size
  // (a replay shown scaled in a resized window) keeps SDL's own viewport.
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
  const bool ownViewport = logicalW == 0;
  const bool boxed =
      ownViewport && (Screen::viewWidth != Screen::width || Screen::viewHeight != Screen::height);
  const SDL_Rect view{0, 0, g_world.screenW, g_world.screenH};
  bool viewHidden = false;  // opaque pictures cover all of it: its background is never seen
  if (cam != nullptr) {
    g_world.camera = cam;
    g_world.ppu = cam->PixelsPerUnit();
    const Vector3 p = cam->transform().position();
    g_world.cx = p.x;
    g_world.cy = p.y;
    const auto& live = render_registry::Renderers();
    order_.assign(live.begin(), live.end());
    std::sort(order_.begin(), order_.end(), DrawsBefore);
    // Under a logical size SDL scales the clip, rounding its edges: nothing is left out then.
    if (ownViewport)
      viewHidden = FindShownParts(view);
    else
      shown_.assign(order_.size(), view);
  }
  if (ownViewport) SDL_RenderSetViewport(r, nullptr);
  if (boxed) {
    ++g_fill.clears;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // SDL counts from the top-left corner, y down.
    const SDL_Rect box{Screen::viewX, Screen::height - Screen::viewY - Screen::viewHeight,
                       Screen::viewWidth, Screen::viewHeight};
    SDL_RenderSetViewport(r, &box);
    if (!viewHidden) {
      ++g_fill.clears;
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
      SDL_RenderFillRect(r, nullptr);
    }
  } else if (!viewHidden) {
    ++g_fill.clears;
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderClear(r);
  }
  int drawn = 0;
  if (cam != nullptr) {
    const SDL_Rect* clip = nullptr;
    for (size_t i = 0; i < order_.size(); ++i) {
      const SDL_Rect& part = shown_[i];
      if (part.w <= 0 || part.h <= 0) continue;  // hidden whole
      const bool whole = SDL_RectEquals(&part, &view);
      if (whole ? clip != nullptr : clip == nullptr || !SDL_RectEquals(clip, &part)) {
        clip = whole ? nullptr : &part;
        g_world.SetClip(clip);
      }
      order_[i]->Draw(g_world);
      ++drawn;
    }
    if (clip != nullptr) g_world.SetClip(nullptr);
  }
  g_lastDrawCount = drawn;
  // Widgets cover the whole surface, bars included; screenshots read all of it too.
  if (boxed) SDL_RenderSetViewport(r, nullptr);
  DrawWidgets(r);
  g_lastFill = g_fill;
}
}  // namespace

// ---- registry: the texture cache lives here ----
namespace render_registry {
void ForgetTextures() {
  DropTextures();
}
}  // namespace render_registry

// ---- drawing helpers ----
SDL_Color DrawContext::ToSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Texture* DrawContext::Texture(const Sprite* sprite) {
  const TextureSlot* slot = SlotOf(sprite);
  return slot ? slot->texture : nullptr;
}

PictureSource DrawContext::Source(const Sprite* sprite) {
  const TextureSlot* slot = SlotOf(sprite);
  if (slot == nullptr || slot->texture == nullptr) return {};
  return {slot->texture, Sprites::Pixels(*sprite), slot->opacity};
}

void DrawContext::Vertex(float px, float py, Color c, float u, float v) {
  vertices.push_back(SDL_Vertex{SDL_FPoint{px, py}, ToSdl(c), SDL_FPoint{u, v}});
}

void DrawContext::CountGeometry(SDL_Texture* texture) {
  if (fill == nullptr) return;
  ++fill->draws;
  SDL_FPoint triangle[3];
  const size_t n = indices.empty() ? vertices.size() : indices.size();
  for (size_t i = 0; i + 2 < n; i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      const size_t at = indices.empty() ? i + k : static_cast<size_t>(indices[i + k]);
      if (at >= vertices.size()) return;  // SDL refuses the batch as well
      triangle[k] = vertices[at].position;
    }
    CountFill(triangle, 3, texture, false);
  }
}

void DrawContext::Flush(SDL_Texture* texture) {
  if (!vertices.empty() && sdl != nullptr) {
    if (texture == nullptr) texture = Texture(Sprites::White());
    if (texture) {
      SDL_SetTextureColorMod(texture, 255, 255, 255), SDL_SetTextureAlphaMod(texture, 255);
      // Vertex colours may be translucent, whatever the picture is.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    CountGeometry(texture);
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
  }
  vertices.clear();
  indices.clear();
}

namespace {
// The pivot as fractions of the picture from its top-left corner. Mirroring happens about the
// pivot, so the pivot moves to the mirrored side of the picture.
SDL_FPoint PivotFromTopLeft(Vector2 pivot, bool fx, bool fy) {
  return {fx ? 1 - pivot.x : pivot.x, fy ? pivot.y : 1 - pivot.y};
}
}  // namespace

SDL_FRect RenderContext::PictureRect(Vector2 p, float w, float h, Vector2 pivot, bool fx,
                                     bool fy) const {
  const SDL_FPoint f = PivotFromTopLeft(pivot, fx, fy);
  return {PixelX(p.x) - w * f.x, PixelY(p.y) - h * f.y, w, h};
}

bool RenderContext::IsUnturned(float degrees, bool fx, bool fy) {
  // SDL's own test for a copy that needs no turning or mirroring (it turns clockwise).
  const double angle = -static_cast<double>(degrees);
  return !fx && !fy && static_cast<int>(angle / 360) == angle / 360;
}

void RenderContext::Picture(const PictureSource& picture, Vector2 p, float degrees, float w,
                            float h, Vector2 pivot, bool fx, bool fy, Color tint) {
  if (picture.texture == nullptr || w < 0.01f || h < 0.01f) return;
  const float px = PixelX(p.x), py = PixelY(p.y);
  const float reach = w + h;  // bounds the rotated picture around its pivot
  if (px + reach < 0 || px - reach > static_cast<float>(screenW) || py + reach < 0 ||
      py - reach > static_cast<float>(screenH))
    return;
  const SDL_FRect dst = PictureRect(p, w, h, pivot, fx, fy);
  const SDL_Color c = ToSdl(tint);
  if (IsUnturned(degrees, fx, fy)) {
    Copy(picture, c, dst);
    return;
  }
  SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(picture.texture, c.a);
  // Turned copies blend: the software renderer would turn an unblended one through a mask.
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  // World rotation is counter-clockwise with y up; SDL turns clockwise with y down.
  const SDL_FPoint f = PivotFromTopLeft(pivot, fx, fy);
  const SDL_FPoint centre{w * f.x, h * f.y};
  CopyTurned(picture.texture, picture.pixels, dst, -static_cast<double>(degrees), centre,
             static_cast<SDL_RendererFlip>(flip));
}

void RenderContext::Strip(const Vector2* pts, int n, float w0, float w1, Color c0, Color c1,
                          SDL_Texture* texture) {
  if (n < 2) return;
  // Total length gives each point its share of the width and colour blend.
  float total = 0;
  for (int i = 1; i < n; ++i) total += Vector2::Distance(pts[i - 1], pts[i]);
  float along = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0) along += Vector2::Distance(pts[i - 1], pts[i]);
    const float t = total > 0 ? along / total : 0;
    // Normal of the mean direction of the two neighbouring segments.
    const Vector2 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < n ? i + 1 : i];
    Vector2 d = (next - prev).normalized();
    if (d.sqrMagnitude() == 0) d = {1, 0};
    const Vector2 normal{-d.y, d.x};
    const float half = (w0 + (w1 - w0) * t) * 0.5f;
    const Color c{c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t, c0.b + (c1.b - c0.b) * t,
                  c0.a + (c1.a - c0.a) * t};
    Vertex(pts[i].x + normal.x * half, pts[i].y + normal.y * half, c, t, 0);
    Vertex(pts[i].x - normal.x * half, pts[i].y - normal.y * half, c, t, 1);
    if (i > 0) {
      const int b = 2 * (i - 1);
      for (int k : {b, b + 1, b + 2, b + 1, b + 3, b + 2}) indices.push_back(k);
    }
  }
  Flush(texture);
}

// ---- widgets ----
namespace ui_internal {
struct DrawItem;
// Implemented in ui_system.cpp: draws every laid-out graphic in canvas order.
void DrawAll(UiContext& context);
}  // namespace ui_internal

namespace {
UiContext g_ui;
void DrawWidgets(SDL_Renderer* renderer) {
  g_ui.sdl = renderer;
  g_ui.fill = &g_fill;
  g_ui.screenW = Screen::width;
  g_ui.screenH = Screen::height;
  ui_internal::DrawAll(g_ui);
}
}  // namespace

// ---- public ----
void RenderSystem::Install() {
  Engine::AddSystem(&g_pass);
}

void RenderSystem::Attach(SDL_Renderer* renderer) {
  DropTextures();
  TextPicture::DropTextures();
  render_registry::SetTarget(renderer);
  if (renderer != nullptr) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) Screen::SetSize(w, h);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
}

SDL_Renderer* RenderSystem::renderer() {
  return render_registry::Target();
}
bool RenderSystem::HasScreen() {
  return render_registry::Target() != nullptr;
}
unsigned RenderSystem::generation() {
  return render_registry::TargetGeneration();
}
int RenderSystem::lastDrawCount() {
  return g_lastDrawCount;
}
FrameFill RenderSystem::lastFrameFill() {
  return g_lastFill;
}

void UI::SetPointerSource(PointerSource source) {
  g_pass.source_ = source;
}

std::vector<const Sprite*> RenderSystem::PicturesOnShow() {
  std::vector<const Sprite*> out;
  // Live renderers are the enabled ones on active objects.
  for (Renderer* r : render_registry::Renderers())
    if (const auto* s = ComponentAs<SpriteRenderer>(r); s != nullptr && s->sprite != nullptr)
      out.push_back(s->sprite);
  std::vector<Image*> images;
  for (Canvas* canvas : render_registry::Canvases()) {
    images.clear();
    canvas->gameObject().GetComponentsInChildren<Image>(images);
    for (const Image* image : images)
      if (image->enabled() && image->sprite != nullptr) out.push_back(image->sprite);
  }
  return out;
}
