// Script events and recording headers: strict field checks (every field known, nothing
// silently ignored).
#include "scripted_play/script_fields.h"

#include <cmath>

#include "platform/core/screen.h"
#include "scripted_play/dump_path.h"

using Json = nlohmann::json;

namespace {
// Positions and pulls, in world units or pixels: far beyond any level or screen, yet small
// enough that the arithmetic on them stays finite.
constexpr double kMaxCoordinate = 1e6;

struct KindName {
  ScriptEventKind kind;
  const char* name;
};
constexpr KindName kKinds[] = {
    {ScriptEventKind::kClick, "click"},     {ScriptEventKind::kPress, "press"},
    {ScriptEventKind::kMove, "move"},       {ScriptEventKind::kRelease, "release"},
    {ScriptEventKind::kTouches, "touches"}, {ScriptEventKind::kTouch, "touch"},
    {ScriptEventKind::kScroll, "scroll"},   {ScriptEventKind::kShoot, "shoot"},
    {ScriptEventKind::kAbility, "ability"}, {ScriptEventKind::kExpect, "expect"},
    {ScriptEventKind::kResize, "resize"},   {ScriptEventKind::kKey, "key"},
};

struct KeyName {
  Key key;
  const char* name;
};
constexpr KeyName kKeyNames[] = {{Key::kEscape, "escape"}, {Key::kBack, "back"}};

using Fault = ScriptFault;

bool IsFinite(const Json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

bool IsCoordinate(const Json& v) {
  return IsFinite(v) && std::fabs(v.get<double>()) <= kMaxCoordinate;
}

float ToFloat(const Json& v) {
  return static_cast<float>(v.get<double>());
}

std::optional<Fault> ReadPoint(const Json& v, const std::string& field, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !IsCoordinate(v[0]) || !IsCoordinate(v[1]))
    return Fault{field, "must be [x, y] with two finite numbers, each at most 1e6 from 0"};
  out = {ToFloat(v[0]), ToFloat(v[1])};
  return std::nullopt;
}

// A whole number in [min, max].
std::optional<Fault> ReadInt(const Json& v, const std::string& field, long long min, long long max,
                             const std::string& range, int& out) {
  if (!v.is_number_integer()) return Fault{field, "must be a whole number " + range};
  const long long n =
      v.is_number_unsigned()
          ? static_cast<long long>(std::min<uint64_t>(v.get<uint64_t>(), uint64_t{1} << 62))
          : v.get<long long>();
  if (n < min || n > max) return Fault{field, "must be a whole number " + range};
  out = static_cast<int>(n);
  return std::nullopt;
}

std::optional<Fault> ReadFingers(const Json& v, std::vector<TouchInjector::Finger>& out) {
  if (!v.is_array()) return Fault{"touches", "must be a list of [x, y] or [x, y, finger]"};
  if (v.size() > static_cast<size_t>(Input::kMaxTouches))
    return Fault{"touches", "names more than " + std::to_string(Input::kMaxTouches) + " fingers"};
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& f = v[i];
    const std::string field = "touches[" + std::to_string(i) + "]";
    if (!f.is_array() || (f.size() != 2 && f.size() != 3) || !IsCoordinate(f[0]) ||
        !IsCoordinate(f[1]))
      return Fault{field, "must be [x, y] or [x, y, finger]"};
    TouchInjector::Finger finger;
    finger.pixel = {ToFloat(f[0]), ToFloat(f[1])};
    finger.id = static_cast<int>(i);
    if (f.size() == 3)
      if (auto fault = ReadInt(f[2], field, 0, 1 << 30, "from 0 (the finger)", finger.id))
        return fault;
    for (const auto& other : out)
      if (other.id == finger.id) return Fault{field, "repeats finger " + std::to_string(finger.id)};
    out.push_back(finger);
  }
  return std::nullopt;
}

// Fails on any member of `object` outside `allowed`.
std::optional<Fault> OnlyFields(const Json& object, std::initializer_list<const char*> allowed,
                                const std::string& prefix) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known) return Fault{prefix + it.key(), "is not a field of this event"};
  }
  return std::nullopt;
}

std::optional<Fault> ReadShoot(const Json& v, ScriptShoot& s) {
  if (!v.is_object())
    return Fault{"shoot",
                 "must be {\"character\": N, \"pull\": [x, y]} (ability, frames optional)"};
  if (auto f = OnlyFields(v, {"character", "pull", "ability", "frames"}, "shoot.")) return f;
  if (!v.contains("character")) return Fault{"shoot.character", "is missing"};
  if (auto f = ReadInt(v["character"], "shoot.character", 1, 1 << 30, "from 1", s.character))
    return f;
  if (!v.contains("pull")) return Fault{"shoot.pull", "is missing"};
  if (auto f = ReadPoint(v["pull"], "shoot.pull", s.pull)) return f;
  if (v.contains("ability")) {
    const Json& a = v["ability"];
    if (!IsFinite(a) || a.get<double>() < 0 || a.get<double>() > 3600)
      return Fault{"shoot.ability", "must be seconds after the release, from 0"};
    s.abilityAfter = ToFloat(a);
  }
  if (v.contains("frames"))
    if (auto f = ReadInt(v["frames"], "shoot.frames", 5, 600, "from 5 to 600", s.pullFrames))
      return f;
  return std::nullopt;
}

std::optional<Fault> ReadExpect(const Json& v, ScriptEvent& e) {
  if (!v.is_object())
    return Fault{"expect", "must be {\"path\": \"...\", \"equals\"|\"min\"|\"max\": value}"};
  if (auto f = OnlyFields(v, {"path", "equals", "min", "max"}, "expect.")) return f;
  if (!v.contains("path") || !v["path"].is_string() || v["path"].get<std::string>().empty())
    return Fault{"expect.path", "must be a dotted path into the state dump"};
  ScriptExpect x;
  x.path = v["path"].get<std::string>();
  if (std::string why = DumpPathProblem(x.path); !why.empty()) return Fault{"expect.path", why};
  if (v.contains("equals")) x.equals = v["equals"];
  for (const char* bound : {"min", "max"}) {
    if (!v.contains(bound)) continue;
    if (!IsFinite(v[bound])) return Fault{std::string("expect.") + bound, "must be a number"};
    (bound[1] == 'i' ? x.min : x.max) = v[bound].get<double>();
  }
  if (!x.equals && !x.min && !x.max) return Fault{"expect", "needs equals, min or max"};
  e.payload = std::make_shared<const ScriptExpect>(std::move(x));
  return std::nullopt;
}

std::optional<Fault> ReadTouch(const Json& v, ScriptTouch& t) {
  if (!v.is_object())
    return Fault{"touch", "must be {\"finger\": F, \"phase\": P, \"at\": [x, y]}"};
  if (auto f = OnlyFields(v, {"finger", "phase", "at"}, "touch.")) return f;
  if (!v.contains("finger")) return Fault{"touch.finger", "is missing"};
  if (auto f = ReadInt(v["finger"], "touch.finger", 0, 1 << 30, "from 0", t.finger)) return f;
  const Json phase = v.value("phase", Json());
  if (phase == "down")
    t.phase = InputEvent::Kind::kTouchDown;
  else if (phase == "move")
    t.phase = InputEvent::Kind::kTouchMove;
  else if (phase == "up")
    t.phase = InputEvent::Kind::kTouchUp;
  else
    return Fault{"touch.phase", "must be \"down\", \"move\" or \"up\""};
  if (!v.contains("at")) return Fault{"touch.at", "is missing"};
  return ReadPoint(v["at"], "touch.at", t.at);
}

std::optional<Fault> ReadSize(const Json& v, const std::string& field, int& width, int& height) {
  if (!v.is_array() || v.size() != 2) return Fault{field, "must be [width, height]"};
  const std::string range = "from 1 to " + std::to_string(Screen::kMaxSide);
  if (auto f = ReadInt(v[0], field + "[0]", 1, Screen::kMaxSide, range, width)) return f;
  if (auto f = ReadInt(v[1], field + "[1]", 1, Screen::kMaxSide, range, height)) return f;
  if (static_cast<long long>(width) * height > Screen::kMaxPixels)
    return Fault{field, "is more than " + std::to_string(Screen::kMaxPixels) + " pixels"};
  return std::nullopt;
}

// The kind-specific payload of an event (its kind already chosen in e.payload).
std::optional<Fault> ReadPayload(const Json& v, const char* key, ScriptEvent& e) {
  switch (e.kind()) {
    case ScriptEventKind::kClick: {
      const std::string name = v.is_string() ? v.get<std::string>() : "";
      if (name.empty() || name.front() == '/' || name.back() == '/' ||
          name.find("//") != std::string::npos)
        return Fault{key, "must be an object name or a path of names (\"Pausa/Reiniciar\")"};
      e.As<ScriptClick>().target = name;
      return std::nullopt;
    }
    case ScriptEventKind::kPress:
      return ReadPoint(v, key, e.As<ScriptPress>().at);
    case ScriptEventKind::kMove:
      return ReadPoint(v, key, e.As<ScriptMove>().at);
    case ScriptEventKind::kRelease:
      return ReadPoint(v, key, e.As<ScriptRelease>().at);
    case ScriptEventKind::kTouches:
      return ReadFingers(v, e.As<ScriptTouches>().fingers);
    case ScriptEventKind::kTouch:
      return ReadTouch(v, e.As<ScriptTouch>());
    case ScriptEventKind::kScroll:
      if (!IsFinite(v) || std::fabs(v.get<double>()) > 1e6)
        return Fault{key, "must be a number of wheel notches"};
      e.As<ScriptScroll>().notches = ToFloat(v);
      return std::nullopt;
    case ScriptEventKind::kShoot:
      return ReadShoot(v, e.As<ScriptShoot>());
    case ScriptEventKind::kAbility:
      if (v != Json(true)) return Fault{key, "must be true"};
      return std::nullopt;
    case ScriptEventKind::kExpect:
      return ReadExpect(v, e);
    case ScriptEventKind::kResize: {
      ScriptResize& r = e.As<ScriptResize>();
      return ReadSize(v, "resize", r.width, r.height);
    }
    case ScriptEventKind::kKey:
      for (const KeyName& k : kKeyNames)
        if (v == k.name) {
          e.As<ScriptKey>().key = k.key;
          return std::nullopt;
        }
      return Fault{key, "must be \"escape\" or \"back\""};
  }
  return std::nullopt;
}

bool HasPosition(ScriptEventKind k) {
  return k == ScriptEventKind::kPress || k == ScriptEventKind::kMove ||
         k == ScriptEventKind::kRelease || k == ScriptEventKind::kTouches ||
         k == ScriptEventKind::kTouch || k == ScriptEventKind::kShoot;
}

// A default payload of `kind`.
ScriptEvent::Payload PayloadOf(ScriptEventKind kind) {
  switch (kind) {
    case ScriptEventKind::kClick:
      return ScriptClick{};
    case ScriptEventKind::kPress:
      return ScriptPress{};
    case ScriptEventKind::kMove:
      return ScriptMove{};
    case ScriptEventKind::kRelease:
      return ScriptRelease{};
    case ScriptEventKind::kTouches:
      return ScriptTouches{};
    case ScriptEventKind::kTouch:
      return ScriptTouch{};
    case ScriptEventKind::kScroll:
      return ScriptScroll{};
    case ScriptEventKind::kShoot:
      return ScriptShoot{};
    case ScriptEventKind::kAbility:
      return ScriptAbility{};
    case ScriptEventKind::kExpect:
      return std::make_shared<const ScriptExpect>();
    case ScriptEventKind::kResize:
      return ScriptResize{};
    case ScriptEventKind::kKey:
      return ScriptKey{};
  }
  return ScriptAbility{};
}

// "t" or "frame": when the event applies.
std::optional<Fault> ReadWhen(const Json& v, ScriptEvent& e) {
  const bool hasT = v.contains("t"), hasFrame = v.contains("frame");
  if (hasT == hasFrame) return Fault{"t", hasT ? "and \"frame\" both given" : "is missing"};
  if (hasT) {
    const Json& t = v["t"];
    if (!IsFinite(t) || t.get<double>() < 0 || t.get<double>() > kMaxScriptSeconds)
      return Fault{"t", "must be seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxScriptSeconds)) +
                            " (the longest run)"};
    e.when = ScriptEvent::When::kTime;
    e.t = t.get<double>();
    return std::nullopt;
  }
  e.when = ScriptEvent::When::kFrame;
  return ReadInt(v["frame"], "frame", 0, kMaxScriptFrames,
                 "from 0 to " + std::to_string(kMaxScriptFrames) + " (the longest run)", e.frame);
}
}  // namespace

const char* ScriptEventKindName(ScriptEventKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

std::optional<ScriptEventKind> ScriptEventKindNamed(std::string_view name) {
  for (const KindName& k : kKinds)
    if (name == k.name) return k.kind;
  return std::nullopt;
}

const char* ScriptKeyName(Key key) {
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return "?";
}

bool IsFrameLength(double seconds) {
  return std::isfinite(seconds) && seconds >= 0 && seconds <= 1;
}

std::optional<Fault> ReadScriptEvent(const Json& v, ScriptEvent& e) {
  if (!v.is_object()) return Fault{"", "must be an object"};
  const char* kindKey = nullptr;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    if (key == "t" || key == "frame" || key == "screen" || key == "button" || key == "phase" ||
        key == "comment")
      continue;
    const std::optional<ScriptEventKind> kind = ScriptEventKindNamed(key);
    if (!kind) return Fault{key, "is not an event kind or field"};
    if (kindKey) return Fault{key, std::string("a second kind in one event (") + kindKey + ")"};
    kindKey = ScriptEventKindName(*kind);
    e.payload = PayloadOf(*kind);
  }
  if (!kindKey)
    return Fault{"",
                 "has no kind (click, press, move, release, touches, touch, scroll, shoot, "
                 "ability, expect, resize or key)"};
  if (auto f = ReadWhen(v, e)) return f;
  const ScriptEventKind kind = e.kind();
  if (v.contains("screen")) {
    if (!v["screen"].is_boolean()) return Fault{"screen", "must be true or false"};
    if (!HasPosition(kind)) return Fault{"screen", "is not a field of this event"};
    e.screen = v["screen"].get<bool>();
  }
  if (v.contains("button")) {
    if (kind != ScriptEventKind::kPress && kind != ScriptEventKind::kRelease)
      return Fault{"button", "is not a field of this event"};
    int& button =
        kind == ScriptEventKind::kPress ? e.As<ScriptPress>().button : e.As<ScriptRelease>().button;
    if (auto f = ReadInt(v["button"], "button", 0, 2, "from 0 to 2", button)) return f;
  }
  if (v.contains("phase")) {
    if (kind != ScriptEventKind::kKey) return Fault{"phase", "is not a field of this event"};
    ScriptKey& k = e.As<ScriptKey>();
    if (v["phase"] == "down")
      k.stroke = ScriptKeyStroke::kDown;
    else if (v["phase"] == "up")
      k.stroke = ScriptKeyStroke::kUp;
    else
      return Fault{"phase", "must be \"down\" or \"up\" (none: a whole press)"};
  }
  if (v.contains("comment") && !v["comment"].is_string())
    return Fault{"comment", "must be a string"};
  return ReadPayload(v[kindKey], kindKey, e);
}

std::optional<Fault> ReadRecordingHeader(const Json& v, RecordingHeader& h) {
  if (!v.is_object()) return Fault{"recording", "must be an object"};
  if (auto f = OnlyFields(v, {"version", "seed", "level", "window"}, "recording.")) return f;
  if (v.contains("version"))
    if (auto f = ReadInt(v["version"], "recording.version", 1, 1, "1", h.version)) return f;
  if (v.contains("seed") && !v["seed"].is_null()) {
    int seed = 0;
    if (auto f = ReadInt(v["seed"], "recording.seed", 0, 2147483647LL, "from 0 or null", seed))
      return f;
    h.seed = static_cast<uint64_t>(seed);
  }
  if (v.contains("level"))
    if (auto f = ReadInt(v["level"], "recording.level", 0, 100000, "from 0", h.level)) return f;
  if (v.contains("window"))
    if (auto f = ReadSize(v["window"], "recording.window", h.width, h.height)) return f;
  return std::nullopt;
}
