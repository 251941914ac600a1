#include "tools/screen_tour/layout_snapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace layout_check {
namespace {
using Kind = Box::Kind;

// Overlaps of less than a pixel are shared borders, not overlaps.
constexpr float kTouch = 1.0f;

struct Walker {
  std::vector<Box>& out;
  float canvasScale;
  int order = 0;

  void Add(Kind kind, const GameObject& go, const std::string& path, const RectTransform& rt,
           Rect rect, bool opaque) {
    Box b;
    b.kind = kind;
    b.path = path;
    b.rect = rect;
    b.frame = rt.screenRect();
    b.stretchedX = rt.anchorMin.x == 0 && rt.anchorMax.x == 1 && rt.sizeDelta.x >= 0;
    b.stretchedY = rt.anchorMin.y == 0 && rt.anchorMax.y == 1 && rt.sizeDelta.y >= 0;
    b.opaque = opaque;
    b.order = kind == Kind::kInteractive ? order : order++;
    b.object = &go;
    out.push_back(b);
  }

  void Visit(GameObject& go, const std::string& parentPath) {
    const std::string path = parentPath.empty() ? go.name() : parentPath + "/" + go.name();
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
      const Button* button = go.GetComponent<Button>();
      const Slider* slider = go.GetComponent<Slider>();
      if ((button && button->enabled()) || (slider && slider->enabled()))
        Add(Kind::kInteractive, go, path, *rt, rt->screenRect(), false);
      if (Image* image = go.GetComponent<Image>(); image && image->enabled()) {
        const Color c = image->drawColor();
        // Half-dark or darker: a cover that takes the page below away (a modal's backdrop).
        if (c.a > 0.01f) Add(Kind::kPicture, go, path, *rt, rt->screenRect(), c.a >= 0.5f);
      }
      if (Text* text = go.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
        if (text->drawColor().a > 0.01f) {
          Add(Kind::kText, go, path, *rt, text->ScreenTextRect(canvasScale), false);
          out.back().outlined = text->outlineWidth > 0;
          out.back().textPixels = static_cast<float>(text->fontSize) * std::abs(rt->pixelScale().y);
          const Transform* parent = go.transform().parent();
          const GameObject* on = parent ? &parent->gameObject() : nullptr;
          const Image* picture = on ? on->GetComponent<Image>() : nullptr;
          if (picture && picture->enabled() && picture->drawColor().a >= 0.5f)
            out.back().onPicture = on->GetComponent<RectTransform>()->screenRect();
        }
      }
    }
    for (int i = 0; i < go.transform().childCount(); ++i) {
      GameObject& child = go.transform().GetChild(i)->gameObject();
      if (child.activeSelf()) Visit(child, path);
    }
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kTouch && h > kTouch;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kTouch && inner.y >= outer.y - kTouch &&
         inner.x + inner.width <= outer.x + outer.width + kTouch &&
         inner.y + inner.height <= outer.y + outer.height + kTouch;
}

bool Empty(const Rect& r) {
  return r.width < kTouch || r.height < kTouch;
}

bool IsBelow(const GameObject* maybeChild, const GameObject* parent) {
  for (const Transform* t = &maybeChild->transform(); t; t = t->parent())
    if (&t->gameObject() == parent) return true;
  return false;
}

std::string Describe(const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
  return buf;
}
}  // namespace

std::vector<Box> Snapshot() {
  UI::Layout();
  std::vector<Canvas*> canvases;
  for (const auto& o : World::Get().objects())
    if (Canvas* c = o->GetComponent<Canvas>(); c && !o->IsDestroyed() && c->isActiveAndEnabled())
      canvases.push_back(c);
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->serial() < b->serial();
  });
  std::vector<Box> boxes;
  Walker walker{boxes, 1};
  for (Canvas* c : canvases) {
    walker.canvasScale = c->scaleFactor();
    walker.Visit(c->gameObject(), "");
  }
  return boxes;
}

std::vector<const Box*> OnScreen(const std::vector<Box>& all) {
  const Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  // A full-screen opaque picture hides everything drawn before it.
  int hiddenBelow = -1;
  for (const Box& b : all)
    if (b.kind == Kind::kPicture && b.opaque && Inside(screen, b.rect))
      hiddenBelow = std::max(hiddenBelow, b.order);
  std::vector<const Box*> shown;
  for (const Box& b : all) {
    if (b.order < hiddenBelow || Empty(b.rect) || !Overlap(b.rect, screen)) continue;
    shown.push_back(&b);
  }
  return shown;
}

std::vector<std::string> Problems(const std::vector<Box>& all, float margin, float minTextPixels,
                                  float minTapPixels) {
  const Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const std::vector<const Box*> shown = OnScreen(all);

  std::vector<std::string> problems;
  auto report = [&problems](const std::string& line) {
    if (std::find(problems.begin(), problems.end(), line) == problems.end())
      problems.push_back(line);
  };
  const Rect safe{margin, margin, screen.width - 2 * margin, screen.height - 2 * margin};
  for (const Box* b : shown) {
    if (b->kind != Kind::kPicture && !Inside(b->rect, screen)) {
      report(b->path + " " + Describe(b->rect) + " runs off the screen");
      continue;
    }
    char size[96];
    if (b->kind == Kind::kText && b->textPixels + 0.5f < minTextPixels) {
      std::snprintf(size, sizeof size, " is drawn %.1f px high (at least %.0f)", b->textPixels,
                    minTextPixels);
      report(b->path + size);
    }
    if (b->kind == Kind::kInteractive &&
        std::min(b->rect.width, b->rect.height) + 0.5f < minTapPixels) {
      std::snprintf(size, sizeof size, " is %.0f px on its short side (at least %.0f)",
                    std::min(b->rect.width, b->rect.height), minTapPixels);
      report(b->path + size);
    }
    if (b->kind == Kind::kText && !Inside(b->rect, b->frame))
      report(b->path + " " + Describe(b->rect) + " does not fit its box " + Describe(b->frame));
    if (b->kind == Kind::kText && !b->outlined && !Empty(b->onPicture) &&
        !Inside(b->rect, b->onPicture))
      report(b->path + " " + Describe(b->rect) + " runs off the picture it is on " +
             Describe(b->onPicture));
    const bool inX = b->stretchedX || (b->rect.x >= safe.x - kTouch &&
                                       b->rect.x + b->rect.width <= safe.x + safe.width + kTouch);
    const bool inY = b->stretchedY || (b->rect.y >= safe.y - kTouch &&
                                       b->rect.y + b->rect.height <= safe.y + safe.height + kTouch);
    if (!inX || !inY)
      report(b->path + " " + Describe(b->rect) + " is within " +
             std::to_string(static_cast<int>(margin)) + " px of the edge");
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    const Box& a = *shown[i];
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Box& b = *shown[j];
      if (!Overlap(a.rect, b.rect)) continue;
      if (a.kind == Kind::kInteractive && b.kind == Kind::kInteractive &&
          !IsBelow(a.object, b.object) && !IsBelow(b.object, a.object))
        report(a.path + " and " + b.path + " overlap");
      const Box* text = a.kind == Kind::kText ? &a : b.kind == Kind::kText ? &b : nullptr;
      const Box* over = text == &a ? &b : &a;
      if (text && over->kind != Kind::kInteractive && over->order > text->order &&
          !IsBelow(text->object, over->object))
        report(text->path + " is covered by " + over->path);
    }
  }
  return problems;
}

}  // namespace layout_check
