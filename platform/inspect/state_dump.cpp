// State dumps: walks the world's objects and their components into JSON.
#include "platform/inspect/state_dump.h"

#include <cxxabi.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/storage/replace_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

// Since Component is polymorphic, typeid on the reference gives the object's dynamic class, so a
// derived component is listed under its own name and not as Component.
std::string ComponentTypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure it
  // returns null with a nonzero status, and the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop namespaces (including "(anonymous namespace)::") but keep template arguments whole.
  size_t cut = 0;
  // Counts open template brackets, so that only a "::" outside them moves the cut. For
  // "game::Pool<ui::Slot>" the cut stops at 6 and the result is "Pool<ui::Slot>"; without the
  // count it would be "Slot>".
  int depth = 0;
  // Written as i + 1 < size because the body reads name[i + 1], and because size() - 1 would wrap
  // around for an empty name.
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

namespace {
// Public state of the engine's widget and drawing components, which do not describe
// themselves: tests and tools read the HUD places and labels from here.
void WriteEngineFields(FieldWriter& w, const Component& c) {
  // The first matching cast wins, so a component gets one branch's fields at most. A class derived
  // from one of these types matches as well, and a type missing from the chain writes nothing
  // here.
  if (auto* rt = dynamic_cast<const RectTransform*>(&c)) {
    w.Vec2("anchorMin", rt->anchorMin);
    w.Vec2("anchorMax", rt->anchorMax);
    w.Vec2("pivot", rt->pivot);
    w.Vec2("anchoredPosition", rt->anchoredPosition);
    w.Vec2("sizeDelta", rt->sizeDelta);
    // Where the widget was last laid out, screen pixels: [x, y, width, height], origin
    // bottom-left, scales applied.
    const Rect& r = rt->screenRect();
    w.Floats("screenRect", std::array<float, 4>{r.x, r.y, r.width, r.height});
  } else if (auto* camera = dynamic_cast<const Camera*>(&c)) {
    w.Float("orthographicSize", camera->orthographicSize);
  } else if (auto* text = dynamic_cast<const Text*>(&c)) {
    w.String("text", text->text);
    w.Int("fontSize", text->fontSize);
  } else if (auto* image = dynamic_cast<const Image*>(&c)) {
    // A component without a sprite still writes the key, so a reader need not test for its
    // presence.
    w.String("sprite", image->sprite ? image->sprite->name : "");
    w.Float("fillAmount", image->fillAmount);
  } else if (auto* button = dynamic_cast<const Button*>(&c)) {
    w.Bool("interactable", button->interactable());
  } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(&c)) {
    w.String("sprite", sr->sprite ? sr->sprite->name : "");
    w.Int("sortingOrder", sr->sortingOrder);
  } else if (auto* line = dynamic_cast<const LineRenderer*>(&c)) {
    w.Float("startWidth", line->startWidth);
    w.Float("endWidth", line->endWidth);
    // Each point becomes an inner array of three: a line through (0,0,0) and (1,2,0) gives
    // [[0,0,0],[1,2,0]]. A line without points gives an empty array.
    w.BeginArray("positions");
    for (int i = 0; i < line->positionCount(); ++i) {
      const Vector3 p = line->GetPosition(i);
      w.BeginArrayValue();
      w.FloatValue(p.x);
      w.FloatValue(p.y);
      w.FloatValue(p.z);
      w.EndArray();
    }
    w.EndArray();
  }
}

// Writes one element of the "objects" array, so the caller must have that array open. Each Begin
// call here needs its EndObject, or the objects that follow would nest inside this one.
void WriteObject(FieldWriter& w, const GameObject& object) {
  const Transform& t = object.transform();
  w.BeginObjectValue();
  w.Int("id", static_cast<int64_t>(object.id()));
  w.String("name", object.name());
  w.String("tag", object.tag());
  w.Bool("active", object.activeInHierarchy());
  w.Bool("activeSelf", object.activeSelf());
  w.Ref("parent", t.parent());
  w.Vec3("position", t.position());
  w.Float("rotation", t.rotation());
  w.Vec3("scale", t.lossyScale());
  w.Vec3("localPosition", t.localPosition());
  w.Float("localRotation", t.localRotation());
  w.Vec3("localScale", t.localScale());
  // An object keyed by type name, not an array: readers look a component up by its class.
  w.BeginObject("components");
  for (const auto& component : object.components()) {
    w.BeginObject(ComponentTypeName(*component));
    w.Bool("enabled", component->enabled());
    // The engine's fields and the component's own go into the same JSON object, after "enabled",
    // so DescribeFields should not reuse a key written before it.
    WriteEngineFields(w, *component);
    component->DescribeFields(w);
    w.EndObject();
  }
  w.EndObject();
  w.EndObject();
}
}  // namespace

std::string StateDumpText(const StaticsWriter& statics) {
  // Widget rectangles as the current screen and scene place them.
  UI::Layout();
  FieldWriter w;
  w.BeginObjectValue();
  w.Int("frame", Time::frameCount);
  w.Float("time", Time::time);
  w.Float("timeScale", Time::timeScale);
  w.String("scene", SceneManager::ActiveSceneName());
  if (const Camera* camera = Camera::main()) {
    w.BeginObject("mainCamera");
    w.Float("orthographicSize", camera->orthographicSize);
    w.Vec3("position", camera->transform().position());
    // Where the world is drawn: screen pixels from the bottom-left, as widget rectangles.
    w.Floats("view", std::array<float, 4>{static_cast<float>(Screen::viewX),
                                          static_cast<float>(Screen::viewY),
                                          static_cast<float>(Screen::viewWidth),
                                          static_cast<float>(Screen::viewHeight)});
    w.EndObject();
  } else {
    w.Ref("mainCamera", static_cast<const GameObject*>(nullptr));
  }
  w.BeginObject("statics");
  if (statics) statics(w);
  w.EndObject();
  w.BeginArray("objects");
  for (const auto& object : World::Get().objects())
    if (!object->IsDestroyed()) WriteObject(w, *object);
  w.EndArray();
  w.EndObject();
  std::string text = w.text();
  text += '\n';
  return text;
}

// The snapshot is complete before ReplaceFile is called, so the file's contents never depend on a
// half-finished walk of the world.
bool WriteStateDump(const std::string& path, const StaticsWriter& statics) {
  return ReplaceFile(path, StateDumpText(statics), "state dump");
}
