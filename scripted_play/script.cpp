// Script events and writing scripts (recordings) as JSON; reading is in script_reader.cpp and
// script_fields.cpp.
#include "scripted_play/script.h"

#include <charconv>

#include "platform/storage/replace_file.h"
#include "scripted_play/script_fields.h"

using Json = nlohmann::json;

const ScriptPointer* ScriptEvent::pointer() const {
  if (const auto* p = std::get_if<ScriptPress>(&payload)) return p;
  if (const auto* m = std::get_if<ScriptMove>(&payload)) return m;
  if (const auto* r = std::get_if<ScriptRelease>(&payload)) return r;
  return nullptr;
}

ScriptEvent ScriptEvent::Pointer(ScriptEventKind kind, Vector2 at, int button) {
  ScriptEvent e;
  const ScriptPointer p{at, button};
  if (kind == ScriptEventKind::kPress)
    e.payload = ScriptPress{p};
  else if (kind == ScriptEventKind::kRelease)
    e.payload = ScriptRelease{p};
  else
    e.payload = ScriptMove{p};
  return e;
}

ScriptEvent ScriptEvent::Expect(ScriptExpect check) {
  ScriptEvent e;
  e.payload = std::make_shared<const ScriptExpect>(std::move(check));
  return e;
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

void PointerToJson(const ScriptPointer& p, const char* key, nlohmann::ordered_json& j) {
  j[key] = Point(p.at);
  if (p.button != 0) j["button"] = p.button;
}

nlohmann::ordered_json EventToJson(const ScriptEvent& e) {
  nlohmann::ordered_json j;
  if (e.when == ScriptEvent::When::kFrame) j["frame"] = e.frame;
  if (e.when == ScriptEvent::When::kTime) j["t"] = e.t;
  const char* key = ScriptEventKindName(e.kind());
  switch (e.kind()) {
    case ScriptEventKind::kClick:
      j[key] = e.As<ScriptClick>().target;
      break;
    case ScriptEventKind::kPress:
    case ScriptEventKind::kMove:
    case ScriptEventKind::kRelease:
      PointerToJson(*e.pointer(), key, j);
      break;
    case ScriptEventKind::kTouches: {
      auto list = nlohmann::ordered_json::array();
      for (const auto& f : e.As<ScriptTouches>().fingers)
        list.push_back({Short(f.pixel.x), Short(f.pixel.y), f.id});
      j[key] = list;
      break;
    }
    case ScriptEventKind::kTouch: {
      const ScriptTouch& t = e.As<ScriptTouch>();
      const char* phase = t.phase == InputEvent::Kind::kTouchDown ? "down"
                          : t.phase == InputEvent::Kind::kTouchUp ? "up"
                                                                  : "move";
      j[key] = {{"finger", t.finger}, {"phase", phase}, {"at", Point(t.at)}};
      break;
    }
    case ScriptEventKind::kScroll:
      j[key] = Short(e.As<ScriptScroll>().notches);
      break;
    case ScriptEventKind::kShoot: {
      const ScriptShoot& shoot = e.As<ScriptShoot>();
      nlohmann::ordered_json s = {{"character", shoot.character}, {"pull", Point(shoot.pull)}};
      if (shoot.abilityAfter) s["ability"] = Short(*shoot.abilityAfter);
      if (shoot.pullFrames != 6) s["frames"] = shoot.pullFrames;
      j[key] = s;
      break;
    }
    case ScriptEventKind::kAbility:
      j[key] = true;
      break;
    case ScriptEventKind::kExpect: {
      const ScriptExpect& check = e.expect();
      nlohmann::ordered_json x = {{"path", check.path}};
      if (check.equals) x["equals"] = *check.equals;
      if (check.min) x["min"] = *check.min;
      if (check.max) x["max"] = *check.max;
      j[key] = x;
      break;
    }
    case ScriptEventKind::kResize:
      j[key] = {e.As<ScriptResize>().width, e.As<ScriptResize>().height};
      break;
    case ScriptEventKind::kKey: {
      const ScriptKey& k = e.As<ScriptKey>();
      j[key] = ScriptKeyName(k.key);
      if (k.stroke != ScriptKeyStroke::kPress)
        j["phase"] = k.stroke == ScriptKeyStroke::kDown ? "down" : "up";
      break;
    }
  }
  if (e.screen) j["screen"] = true;
  return j;
}
}  // namespace

namespace {
nlohmann::ordered_json HeaderToJson(const RecordingHeader& h) {
  return {{"version", h.version},
          {"seed", h.seed ? nlohmann::ordered_json(*h.seed) : nullptr},
          {"level", h.level},
          {"window", {h.width, h.height}}};
}

bool HasFrameLengths(const Script& script) {
  return !script.dts.empty() || script.recording;
}
}  // namespace

nlohmann::ordered_json ScriptToJson(const Script& script) {
  nlohmann::ordered_json root;
  if (script.recording) root["recording"] = HeaderToJson(*script.recording);
  auto events = nlohmann::ordered_json::array();
  for (const ScriptEvent& e : script.events) events.push_back(EventToJson(e));
  root["events"] = std::move(events);
  if (HasFrameLengths(script)) {
    auto dts = nlohmann::ordered_json::array();
    for (float dt : script.dts) dts.push_back(Short(dt));
    root["dts"] = std::move(dts);
  }
  return root;
}

bool WriteScriptFile(const std::string& path, const Script& script) {
  // ScriptToJson's text, one event per line so that recordings read and diff well, written a
  // piece at a time: a long recording never exists as one JSON value.
  std::string text = "{";
  if (script.recording) text += "\n \"recording\": " + HeaderToJson(*script.recording).dump() + ",";
  text += "\n \"events\": [";
  for (size_t i = 0; i < script.events.size(); ++i)
    text += (i ? ",\n  " : "\n  ") + EventToJson(script.events[i]).dump();
  text += script.events.empty() ? "]" : "\n ]";
  if (HasFrameLengths(script)) {
    text += ",\n \"dts\": [";
    for (size_t i = 0; i < script.dts.size(); ++i)
      text += (i ? "," : "") + Json(Short(script.dts[i])).dump();
    text += "]";
  }
  text += "\n}\n";
  return ReplaceFile(path, text, "script");
}
