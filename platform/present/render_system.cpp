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
// A sprite's texture, uploaded on first draw. A failed upload is not retried (nor logged again)
// every frame; attaching a new renderer tries again.
struct TextureSlot {
  SDL_Texture* texture = nullptr;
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

SDL_Texture* Upload(const Sprite& sprite) {
  SDL_Surface* pixels = Sprites::Pixels(sprite);
  if (pixels == nullptr || render_registry::Target() == nullptr) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(render_registry::Target(), pixels);
  if (t == nullptr) {
    LogError("texture for sprite \"%s\": %s", sprite.name.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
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
  std::vector<Renderer*> order_;
};

WorldPass g_pass;

bool DrawsBefore(const Renderer* a, const Renderer* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return a->serial() < b->serial();
}

void DrawWidgets(SDL_Renderer* renderer);

void WorldPass::Render() {
  // Without a screen nothing is drawn, so nothing is laid out for drawing either.
  if (render_registry::Target() == nullptr) return;
  SDL_Renderer* r = render_registry::Target();
  g_world.sdl = r;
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
  if (ownViewport) SDL_RenderSetViewport(r, nullptr);
  if (boxed) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // SDL counts from the top-left corner, y down.
    const SDL_Rect view{Screen::viewX, Screen::height - Screen::viewY - Screen::viewHeight,
                        Screen::viewWidth, Screen::viewHeight};
    SDL_RenderSetViewport(r, &view);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(r, nullptr);
  } else {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    SDL_RenderClear(r);
  }
  int drawn = 0;
  if (cam != nullptr) {
    g_world.camera = cam;
    g_world.ppu = cam->PixelsPerUnit();
    const Vector3 p = cam->transform().position();
    g_world.cx = p.x;
    g_world.cy = p.y;
    const auto& live = render_registry::Renderers();
    order_.assign(live.begin(), live.end());
    std::sort(order_.begin(), order_.end(), DrawsBefore);
    for (Renderer* rd : order_) {
      rd->Draw(g_world);
      ++drawn;
    }
  }
  g_lastDrawCount = drawn;
  // Widgets cover the whole surface, bars included; screenshots read all of it too.
  if (boxed) SDL_RenderSetViewport(r, nullptr);
  DrawWidgets(r);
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
    slot->texture = Upload(*sprite);
  }
  return slot->texture;
}

void DrawContext::Vertex(float px, float py, Color c, float u, float v) {
  vertices.push_back(SDL_Vertex{SDL_FPoint{px, py}, ToSdl(c), SDL_FPoint{u, v}});
}

void DrawContext::Flush(SDL_Texture* texture) {
  if (!vertices.empty() && sdl != nullptr) {
    if (texture == nullptr) texture = Texture(Sprites::White());
    if (texture)
      SDL_SetTextureColorMod(texture, 255, 255, 255), SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
  }
  vertices.clear();
  indices.clear();
}

void RenderContext::Picture(SDL_Texture* texture, const SDL_Surface* pixels, Vector2 p,
                            float degrees, float w, float h, Vector2 pivot, bool fx, bool fy,
                            Color tint) {
  if (texture == nullptr || w < 0.01f || h < 0.01f) return;
  // Mirroring happens about the pivot, so the pivot moves to the mirrored side of the picture.
  const float pivotX = fx ? 1 - pivot.x : pivot.x;
  const float pivotYDown = fy ? pivot.y : 1 - pivot.y;
  const float px = PixelX(p.x), py = PixelY(p.y);
  const float reach = w + h;  // bounds the rotated picture around its pivot
  if (px + reach < 0 || px - reach > static_cast<float>(screenW) || py + reach < 0 ||
      py - reach > static_cast<float>(screenH))
    return;
  const SDL_FRect dst{px - w * pivotX, py - h * pivotYDown, w, h};
  const SDL_FPoint centre{w * pivotX, h * pivotYDown};
  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  // World rotation is counter-clockwise with y up; SDL turns clockwise with y down.
  const double angle = -degrees;
  // SDL's own test for a copy that needs no turning or mirroring.
  if (flip == SDL_FLIP_NONE && static_cast<int>(angle / 360) == angle / 360) {
    Copy(texture, pixels, dst);
    return;
  }
  CopyTurned(texture, pixels, dst, angle, centre, static_cast<SDL_RendererFlip>(flip));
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
