// Script files: strict reading (every field checked, nothing silently ignored) and writing.
#include "scripted_play/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/storage/replace_file.h"

using Json = nlohmann::json;

namespace {
// Turns JSON text into a Script and a Script back into JSON. Loading goes from LoadScriptFile to
// ParseScript, which checks the top level, the header and the frame lengths, then hands each event
// to ReadEvent, which finds its one kind and passes that kind's value to ReadPayload. The readers
// return a Fault or nothing, and the first Fault ends the load with a message. Writing runs from
// WriteScriptFile through ScriptToJson and EventToJson. Both directions share the kKinds and
// kKeyNames tables, so names cannot drift apart between them.
constexpr int kMaxScreenSide = 16384;
// Fits an int with room to spare, which ReadInt relies on when it narrows the checked value.
constexpr int kMaxFrame = 100000000;
constexpr size_t kMaxFileBytes = 256u << 20;

struct KindName {
  ScriptEventKind kind;
  const char* name;
};
// A new kind needs a row here as well as a case in ReadPayload and in EventToJson. Without the
// row, ReadEvent rejects its name as an unknown field and ScriptEventKindName gives "?".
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
// ReadPayload accepts exactly these names, and its error text spells them out, so a new key means
// changing both.
constexpr KeyName kKeyNames[] = {{Key::kEscape, "escape"}, {Key::kBack, "back"}};

const char* KeyNameOf(Key key) {
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return "?";
}

// A fault found while reading: the field at fault and what is wrong with it.
struct Fault {
  std::string field;
  std::string what;
};

// The type test must come first, because get<double> throws on a string, list or null.
bool IsFinite(const Json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

// The size is tested before v[0] and v[1] are touched, since indexing a const list past its end is
// undefined. `out` is written only once both numbers have passed.
std::optional<Fault> ReadPoint(const Json& v, const std::string& field, Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !IsFinite(v[0]) || !IsFinite(v[1]))
    return Fault{field, "must be [x, y] with two finite numbers"};
  out = {v[0].get<float>(), v[1].get<float>()};
  return std::nullopt;
}

// A whole number in [min, max].
std::optional<Fault> ReadInt(const Json& v, const std::string& field, long long min, long long max,
                             const std::string& range, int& out) {
  // A number written with a decimal point counts as a float in the JSON library, so 3.0 is refused
  // where 3 is accepted.
  if (!v.is_number_integer()) return Fault{field, "must be a whole number " + range};
  // Large unsigned values are capped at 2^62 before the cast. Without the cap,
  // 18446744073709551615 would become -1 and be reported or accepted as a negative number; capped,
  // it is still far above the limits the callers pass and fails the range test.
  const long long n =
      v.is_number_unsigned()
          ? static_cast<long long>(std::min<uint64_t>(v.get<uint64_t>(), uint64_t{1} << 62))
          : v.get<long long>();
  if (n < min || n > max) return Fault{field, "must be a whole number " + range};
  // The cast loses nothing as long as `max` fits an int, so callers must not pass a larger one.
  // The largest in use is 2147483647.
  out = static_cast<int>(n);
  return std::nullopt;
}

// Reads the complete set of fingers that are down. An empty list is valid and means that no finger
// is down.
std::optional<Fault> ReadFingers(const Json& v, std::vector<TouchInjector::Finger>& out) {
  if (!v.is_array()) return Fault{"touches", "must be a list of [x, y] or [x, y, finger]"};
  if (v.size() > static_cast<size_t>(Input::kMaxTouches))
    return Fault{"touches", "names more than " + std::to_string(Input::kMaxTouches) + " fingers"};
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& f = v[i];
    const std::string field = "touches[" + std::to_string(i) + "]";
    if (!f.is_array() || (f.size() != 2 && f.size() != 3) || !IsFinite(f[0]) || !IsFinite(f[1]))
      return Fault{field, "must be [x, y] or [x, y, finger]"};
    TouchInjector::Finger finger;
    finger.pixel = {f[0].get<float>(), f[1].get<float>()};
    // A finger without an id takes its place in the list as its id. That can collide with a given
    // one: in [[5, 5, 1], [6, 6]] the second finger defaults to 1 and is reported as a repeat.
    finger.id = static_cast<int>(i);
    if (f.size() == 3)
      if (auto fault = ReadInt(f[2], field, 0, 1 << 30, "from 0 (the finger)", finger.id))
        return fault;
    // Ids must be unique within one event, because they are what tells the fingers apart. The scan
    // over earlier fingers stays cheap, as the list is limited to kMaxTouches.
    for (const auto& other : out)
      if (other.id == finger.id) return Fault{field, "repeats finger " + std::to_string(finger.id)};
    out.push_back(finger);
  }
  return std::nullopt;
}

// Fails on any member of `object` outside `allowed`.
std::optional<Fault> OnlyFields(const Json& object, std::initializer_list<const char*> allowed,
                                const std::string& prefix) {
  // Unknown members are errors, so a misspelt optional field cannot be dropped quietly. With the
  // prefix "shoot.", a stray "frame" is reported as "shoot.frame".
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known) return Fault{prefix + it.key(), "is not a field of this event"};
  }
  return std::nullopt;
}

// Fills the shoot fields of `e`. Optional members that are absent leave the defaults from
// ScriptEvent in place: no ability press and a pull of 6 frames.
std::optional<Fault> ReadShoot(const Json& v, ScriptEvent& e) {
  if (!v.is_object())
    return Fault{"shoot",
                 "must be {\"character\": N, \"pull\": [x, y]} (ability, frames optional)"};
  if (auto f = OnlyFields(v, {"character", "pull", "ability", "frames"}, "shoot.")) return f;
  // Presence is checked before the lookup, because operator[] on a const object requires the key
  // to exist.
  if (!v.contains("character")) return Fault{"shoot.character", "is missing"};
  if (auto f = ReadInt(v["character"], "shoot.character", 1, 1 << 30, "from 1", e.character))
    return f;
  if (!v.contains("pull")) return Fault{"shoot.pull", "is missing"};
  if (auto f = ReadPoint(v["pull"], "shoot.pull", e.pull)) return f;
  if (v.contains("ability")) {
    const Json& a = v["ability"];
    if (!IsFinite(a) || a.get<double>() < 0 || a.get<double>() > 3600)
      return Fault{"shoot.ability", "must be seconds after the release, from 0"};
    // The optional keeps 0 apart from absent: 0 asks for an ability press with no delay, while an
    // absent field asks for none.
    e.abilityAfter = a.get<float>();
  }
  if (v.contains("frames"))
    if (auto f = ReadInt(v["frames"], "shoot.frames", 5, 600, "from 5 to 600", e.pullFrames))
      return f;
  return std::nullopt;
}

// Needs a path and at least one condition. "equals" may be combined with "min" and "max", and
// CheckExpect then tests them all.
std::optional<Fault> ReadExpect(const Json& v, ScriptEvent& e) {
  if (!v.is_object())
    return Fault{"expect", "must be {\"path\": \"...\", \"equals\"|\"min\"|\"max\": value}"};
  if (auto f = OnlyFields(v, {"path", "equals", "min", "max"}, "expect.")) return f;
  if (!v.contains("path") || !v["path"].is_string() || v["path"].get<std::string>().empty())
    return Fault{"expect.path", "must be a dotted path into the state dump"};
  e.path = v["path"].get<std::string>();
  // Kept as raw JSON, so the expected value can be a string, boolean, list or object as well as a
  // number.
  if (v.contains("equals")) e.equals = v["equals"];
  // The second letter of the bound's name picks the member to fill: 'i' in "min", 'a' in "max".
  for (const char* bound : {"min", "max"}) {
    if (!v.contains(bound)) continue;
    if (!IsFinite(v[bound])) return Fault{std::string("expect.") + bound, "must be a number"};
    (bound[1] == 'i' ? e.min : e.max) = v[bound].get<double>();
  }
  if (!e.equals && !e.min && !e.max) return Fault{"expect", "needs equals, min or max"};
  return std::nullopt;
}

std::optional<Fault> ReadTouch(const Json& v, ScriptEvent& e) {
  if (!v.is_object())
    return Fault{"touch", "must be {\"finger\": F, \"phase\": P, \"at\": [x, y]}"};
  if (auto f = OnlyFields(v, {"finger", "phase", "at"}, "touch.")) return f;
  if (!v.contains("finger")) return Fault{"touch.finger", "is missing"};
  if (auto f = ReadInt(v["finger"], "touch.finger", 0, 1 << 30, "from 0", e.finger)) return f;
  // A missing phase becomes a null value, which equals none of the three strings, so it ends in
  // the same fault as a wrong one.
  const Json phase = v.value("phase", Json());
  if (phase == "down")
    e.touchPhase = InputEvent::Kind::kTouchDown;
  else if (phase == "move")
    e.touchPhase = InputEvent::Kind::kTouchMove;
  else if (phase == "up")
    e.touchPhase = InputEvent::Kind::kTouchUp;
  else
    return Fault{"touch.phase", "must be \"down\", \"move\" or \"up\""};
  if (!v.contains("at")) return Fault{"touch.at", "is missing"};
  return ReadPoint(v["at"], "touch.at", e.at);
}

// The kind-specific payload of an event.
std::optional<Fault> ReadPayload(const Json& v, const char* key, ScriptEvent& e) {
  switch (e.kind) {
    case ScriptEventKind::kClick: {
      // A value that is not a string becomes empty here and so shares the fault for an empty name.
      const std::string name = v.is_string() ? v.get<std::string>() : "";
      // A slash at either end or two in a row would leave an empty name in the path.
      // "Pausa/Reiniciar" passes; "/Pausa" and "Pausa//Reiniciar" do not.
      if (name.empty() || name.front() == '/' || name.back() == '/' ||
          name.find("//") != std::string::npos)
        return Fault{key, "must be an object name or a path of names (\"Pausa/Reiniciar\")"};
      e.target = name;
      return std::nullopt;
    }
    case ScriptEventKind::kPress:
    case ScriptEventKind::kMove:
    case ScriptEventKind::kRelease:
      return ReadPoint(v, key, e.at);
    case ScriptEventKind::kTouches:
      return ReadFingers(v, e.fingers);
    case ScriptEventKind::kTouch:
      return ReadTouch(v, e);
    case ScriptEventKind::kScroll:
      // The limit also keeps the value well inside float range for the conversion below.
      if (!IsFinite(v) || std::fabs(v.get<double>()) > 1e6)
        return Fault{key, "must be a number of wheel notches"};
      e.notches = v.get<float>();
      return std::nullopt;
    case ScriptEventKind::kShoot:
      return ReadShoot(v, e);
    case ScriptEventKind::kAbility:
      // Compared as JSON, so only the literal true matches; 1 and "true" are refused.
      if (v != Json(true)) return Fault{key, "must be true"};
      return std::nullopt;
    case ScriptEventKind::kExpect:
      return ReadExpect(v, e);
    case ScriptEventKind::kResize: {
      const std::string range = "from 1 to " + std::to_string(kMaxScreenSide);
      if (!v.is_array() || v.size() != 2) return Fault{key, "must be [width, height]"};
      if (auto f = ReadInt(v[0], "resize[0]", 1, kMaxScreenSide, range, e.width)) return f;
      return ReadInt(v[1], "resize[1]", 1, kMaxScreenSide, range, e.height);
    }
    case ScriptEventKind::kKey:
      // Compares the JSON value with each name, so a value that is not a string matches none and
      // falls through to the fault.
      for (const KeyName& k : kKeyNames)
        if (v == k.name) {
          e.key = k.key;
          return std::nullopt;
        }
      return Fault{key, "must be \"escape\" or \"back\""};
  }
  return std::nullopt;
}

// The kinds that may carry "screen". A new kind with a position must be added here, or ReadEvent
// refuses the field on it.
bool HasPosition(ScriptEventKind k) {
  return k == ScriptEventKind::kPress || k == ScriptEventKind::kMove ||
         k == ScriptEventKind::kRelease || k == ScriptEventKind::kTouches ||
         k == ScriptEventKind::kTouch || k == ScriptEventKind::kShoot;
}

// Works in two passes: the loop finds the single kind and rejects unknown keys, then the shared
// fields are checked against that kind. The kind can come after other keys, so tests such as
// "button only on press or release" have to wait until the loop is done.
std::optional<Fault> ReadEvent(const Json& v, ScriptEvent& e) {
  if (!v.is_object()) return Fault{"", "must be an object"};
  const char* kindKey = nullptr;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    // These names are let through whatever the kind; whether they fit it is decided below.
    if (key == "t" || key == "frame" || key == "screen" || key == "button" || key == "phase" ||
        key == "comment")
      continue;
    bool isKind = false;
    for (const KindName& k : kKinds)
      if (key == k.name) {
        if (kindKey) return Fault{key, std::string("a second kind in one event (") + kindKey + ")"};
        // Points into the constant kKinds table rather than at the loop's key, so it stays valid
        // for the lookup at the end.
        kindKey = k.name;
        e.kind = k.kind;
        isKind = true;
      }
    if (!isKind) return Fault{key, "is not an event kind or field"};
  }
  if (!kindKey)
    return Fault{"",
                 "has no kind (click, press, move, release, touches, touch, scroll, shoot, "
                 "ability, expect, resize or key)"};
  const bool hasT = v.contains("t"), hasFrame = v.contains("frame");
  // Equal flags mean both or neither was given, and an event needs exactly one. The message tells
  // the two cases apart.
  if (hasT == hasFrame) return Fault{"t", hasT ? "and \"frame\" both given" : "is missing"};
  if (hasT) {
    if (!IsFinite(v["t"]) || v["t"].get<double>() < 0) return Fault{"t", "must be seconds from 0"};
    e.when = ScriptEvent::When::kTime;
    e.t = v["t"].get<double>();
  } else {
    e.when = ScriptEvent::When::kFrame;
    if (auto f = ReadInt(v["frame"], "frame", 0, kMaxFrame, "from 0", e.frame)) return f;
  }
  if (v.contains("screen")) {
    if (!v["screen"].is_boolean()) return Fault{"screen", "must be true or false"};
    if (!HasPosition(e.kind)) return Fault{"screen", "is not a field of this event"};
    e.screen = v["screen"].get<bool>();
  }
  if (v.contains("button")) {
    if (e.kind != ScriptEventKind::kPress && e.kind != ScriptEventKind::kRelease)
      return Fault{"button", "is not a field of this event"};
    if (auto f = ReadInt(v["button"], "button", 0, 2, "from 0 to 2", e.button)) return f;
  }
  // This is the key event's own "phase". The one in a touch event sits inside the "touch" object
  // and is read by ReadTouch.
  if (v.contains("phase")) {
    if (e.kind != ScriptEventKind::kKey) return Fault{"phase", "is not a field of this event"};
    if (v["phase"] == "down")
      e.stroke = ScriptEvent::KeyStroke::kDown;
    else if (v["phase"] == "up")
      e.stroke = ScriptEvent::KeyStroke::kUp;
    else
      return Fault{"phase", "must be \"down\" or \"up\" (none: a whole press)"};
  }
  if (v.contains("comment") && !v["comment"].is_string())
    return Fault{"comment", "must be a string"};
  return ReadPayload(v[kindKey], kindKey, e);
}

// Missing members keep the RecordingHeader defaults, so an empty object is a valid header: version
// 1, no seed, level 0, 1280 by 720.
std::optional<Fault> ReadHeader(const Json& v, RecordingHeader& h) {
  if (!v.is_object()) return Fault{"recording", "must be an object"};
  if (auto f = OnlyFields(v, {"version", "seed", "level", "window"}, "recording.")) return f;
  if (v.contains("version"))
    if (auto f = ReadInt(v["version"], "recording.version", 1, 1, "1", h.version)) return f;
  // A null seed means the same as a missing one and leaves h.seed empty, which matches what
  // ScriptToJson writes for a header without a seed.
  if (v.contains("seed") && !v["seed"].is_null()) {
    int seed = 0;
    if (auto f = ReadInt(v["seed"], "recording.seed", 0, 2147483647LL, "from 0 or null", seed))
      return f;
    h.seed = static_cast<uint64_t>(seed);
  }
  if (v.contains("level"))
    if (auto f = ReadInt(v["level"], "recording.level", 0, 100000, "from 0", h.level)) return f;
  if (v.contains("window")) {
    const Json& w = v["window"];
    const std::string range = "from 1 to " + std::to_string(kMaxScreenSide);
    if (!w.is_array() || w.size() != 2) return Fault{"recording.window", "must be [width, height]"};
    if (auto f = ReadInt(w[0], "recording.window[0]", 1, kMaxScreenSide, range, h.width)) return f;
    if (auto f = ReadInt(w[1], "recording.window[1]", 1, kMaxScreenSide, range, h.height)) return f;
  }
  return std::nullopt;
}

std::string Quote(const std::string& field) {
  return "field \"" + field + "\": ";
}
}  // namespace

const char* ScriptEventKindName(ScriptEventKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

// Stops at the first fault. `out` is cleared on entry but filled along the way, so after a false
// return it may hold the events before the fault and should not be played.
bool ParseScript(const std::string& text, Script& out, std::string& error) {
  out = Script{};
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = std::string("not JSON: ") + e.what();
    return false;
  }
  // The comma operator sets the message and then yields false as the return value; the same form
  // is used for the other early exits.
  if (!root.is_object()) return error = "must be an object with an \"events\" list", false;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    if (key != "events" && key != "recording" && key != "dts" && key != "comment")
      return error = Quote(key) + "is not a field of a script", false;
  }
  if (!root.contains("events") || !root["events"].is_array())
    return error = Quote("events") + "must be a list of events", false;
  if (root.contains("recording")) {
    // Read into a local first, so out.recording stays empty if the header has a fault.
    RecordingHeader header;
    if (auto f = ReadHeader(root["recording"], header))
      return error = Quote(f->field) + f->what, false;
    out.recording = header;
  }
  if (root.contains("dts")) {
    const Json& dts = root["dts"];
    if (!dts.is_array()) return error = Quote("dts") + "must be a list of frame lengths", false;
    out.dts.reserve(dts.size());
    for (size_t i = 0; i < dts.size(); ++i) {
      if (!IsFinite(dts[i]) || dts[i].get<double>() < 0 || dts[i].get<double>() > 1)
        return error = Quote("dts[" + std::to_string(i) + "]") + "must be seconds in [0, 1]", false;
      out.dts.push_back(dts[i].get<float>());
    }
  }
  const Json& events = root["events"];
  out.events.reserve(events.size());
  // Both start below the smallest allowed value, 0, so the first event always passes the order
  // test.
  double lastT = -1;
  int lastFrame = -1;
  for (size_t i = 0; i < events.size(); ++i) {
    ScriptEvent e;
    auto fault = ReadEvent(events[i], e);
    // Times and frames are each compared only with earlier events of the same sort. Frame 10
    // followed by frame 8 is a fault, also with a timed event between them, but a time is never
    // compared with a frame. Equal values are fine and keep their order in the list.
    if (!fault && e.when == ScriptEvent::When::kTime && e.t < lastT)
      fault = Fault{
          "t", "goes backwards (" + std::to_string(e.t) + " after " + std::to_string(lastT) + ")"};
    if (!fault && e.when == ScriptEvent::When::kFrame && e.frame < lastFrame)
      fault = Fault{"frame", "goes backwards (" + std::to_string(e.frame) + " after " +
                                 std::to_string(lastFrame) + ")"};
    if (fault) {
      error = "event " + std::to_string(i);
      // Looks the kind up in the raw JSON, because a fault may have come before ReadEvent set
      // e.kind, whose default would then name the wrong kind.
      for (const KindName& k : kKinds)
        if (events[i].is_object() && events[i].contains(k.name)) {
          error += std::string(" (") + k.name + ")";
          break;
        }
      // Faults about the event as a whole have an empty field name, so the quoted field part is
      // left out for them.
      error += ": " + (fault->field.empty() ? std::string() : Quote(fault->field)) + fault->what;
      return false;
    }
    if (e.when == ScriptEvent::When::kTime) lastT = e.t;
    if (e.when == ScriptEvent::When::kFrame) lastFrame = e.frame;
    out.events.push_back(std::move(e));
  }
  return true;
}

bool LoadScriptFile(const std::string& path, Script& out, std::string& error) {
  // Binary mode keeps the bytes as they are on each platform, with no line-end translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = path + ": cannot be read", false;
  std::ostringstream text;
  text << file.rdbuf();
  if (text.str().size() > kMaxFileBytes) return error = path + ": larger than 256 MiB", false;
  if (!ParseScript(text.str(), out, error)) {
    // ParseScript has already filled `error`, so the path is put in front of it, as in "run.json:
    // event 3 (shoot): ...".
    error = path + ": " + error;
    return false;
  }
  return true;
}

namespace {
// The double nearest to the float's shortest decimal form: it prints short and reads back as
// the same float.
double Short(float value) {
  char text[32];
  // to_chars writes no terminating zero, so its end pointer bounds the read below. For 0.1f the
  // text is "0.1" and the result is the double 0.1, where a plain cast would print as
  // 0.10000000149011612.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  return shortest;
}

nlohmann::ordered_json Point(Vector2 p) {
  return nlohmann::ordered_json::array({Short(p.x), Short(p.y)});
}

// The ordered JSON type keeps insertion order, so the time or frame comes first on every line that
// has one. Fields at their default are mostly left out, and the reader fills in the same default.
nlohmann::ordered_json EventToJson(const ScriptEvent& e) {
  nlohmann::ordered_json j;
  if (e.when == ScriptEvent::When::kFrame) j["frame"] = e.frame;
  if (e.when == ScriptEvent::When::kTime) j["t"] = e.t;
  const char* key = ScriptEventKindName(e.kind);
  switch (e.kind) {
    case ScriptEventKind::kClick:
      j[key] = e.target;
      break;
    case ScriptEventKind::kPress:
    case ScriptEventKind::kMove:
    case ScriptEventKind::kRelease:
      j[key] = Point(e.at);
      if (e.button != 0) j["button"] = e.button;
      break;
    case ScriptEventKind::kTouches: {
      auto list = nlohmann::ordered_json::array();
      // The id is written each time, so reading back does not depend on the position in the list.
      for (const auto& f : e.fingers) list.push_back({Short(f.pixel.x), Short(f.pixel.y), f.id});
      j[key] = list;
      break;
    }
    case ScriptEventKind::kTouch: {
      const char* phase = e.touchPhase == InputEvent::Kind::kTouchDown ? "down"
                          : e.touchPhase == InputEvent::Kind::kTouchUp ? "up"
                                                                       : "move";
      j[key] = {{"finger", e.finger}, {"phase", phase}, {"at", Point(e.at)}};
      break;
    }
    case ScriptEventKind::kScroll:
      j[key] = Short(e.notches);
      break;
    case ScriptEventKind::kShoot: {
      nlohmann::ordered_json s = {{"character", e.character}, {"pull", Point(e.pull)}};
      if (e.abilityAfter) s["ability"] = Short(*e.abilityAfter);
      // 6 must stay equal to the default of ScriptEvent::pullFrames. If only one of them changed,
      // a pull of the other length would read back wrongly.
      if (e.pullFrames != 6) s["frames"] = e.pullFrames;
      j[key] = s;
      break;
    }
    case ScriptEventKind::kAbility:
      j[key] = true;
      break;
    case ScriptEventKind::kExpect: {
      nlohmann::ordered_json x = {{"path", e.path}};
      if (e.equals) x["equals"] = *e.equals;
      if (e.min) x["min"] = *e.min;
      if (e.max) x["max"] = *e.max;
      j[key] = x;
      break;
    }
    case ScriptEventKind::kResize:
      j[key] = {e.width, e.height};
      break;
    case ScriptEventKind::kKey:
      j[key] = KeyNameOf(e.key);
      // A whole press has no "phase"; its absence is what makes the reader keep kPress.
      if (e.stroke != ScriptEvent::KeyStroke::kPress)
        j["phase"] = e.stroke == ScriptEvent::KeyStroke::kDown ? "down" : "up";
      break;
  }
  if (e.screen) j["screen"] = true;
  return j;
}
}  // namespace

nlohmann::ordered_json ScriptToJson(const Script& script) {
  nlohmann::ordered_json root;
  if (script.recording) {
    const RecordingHeader& h = *script.recording;
    root["recording"] = {{"version", h.version},
                         {"seed", h.seed ? nlohmann::ordered_json(*h.seed) : nullptr},
                         {"level", h.level},
                         {"window", {h.width, h.height}}};
  }
  auto events = nlohmann::ordered_json::array();
  for (const ScriptEvent& e : script.events) events.push_back(EventToJson(e));
  root["events"] = std::move(events);
  // A recording gets a "dts" list even when it is empty, while a plain script without frame
  // lengths gets none.
  if (!script.dts.empty() || script.recording) {
    auto dts = nlohmann::ordered_json::array();
    for (float dt : script.dts) dts.push_back(Short(dt));
    root["dts"] = std::move(dts);
  }
  return root;
}

bool WriteScriptFile(const std::string& path, const Script& script) {
  // One event per line, so recordings read and diff well.
  const nlohmann::ordered_json root = ScriptToJson(script);
  std::string text = "{";
  bool first = true;
  for (auto it = root.begin(); it != root.end(); ++it) {
    // The separator goes before each member except the first, since JSON allows no trailing comma.
    text += first ? "\n " : ",\n ";
    first = false;
    // Dumping the key as a JSON string adds the quotes and any escapes.
    text += Json(it.key()).dump() + ": ";
    if (it.key() != "events") {
      text += it.value().dump();
      continue;
    }
    text += "[";
    for (size_t i = 0; i < it.value().size(); ++i)
      text += (i ? ",\n  " : "\n  ") + it.value()[i].dump();
    // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own.
    text += it.value().empty() ? "]" : "\n ]";
  }
  text += "\n}\n";
  return ReplaceFile(path, text, "script");
}
