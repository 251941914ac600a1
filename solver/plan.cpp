// JSON forms of the solver's messages. Floats travel as JSON numbers, which keep every bit of
// a 32-bit float, so a shot read back is the shot that was sent.
#include "solver/plan.h"

namespace {
// Each point becomes a pair, so (1.5, -2) gives [[1.5,-2.0]]. Starting from array() makes an empty
// list [] rather than null.
nlohmann::json Points(const std::vector<Vector2>& points) {
  nlohmann::json out = nlohmann::json::array();
  for (const Vector2& p : points) out.push_back({p.x, p.y});
  return out;
}

// The order is kept; a point with fewer than two numbers throws.
std::vector<Vector2> PointsFrom(const nlohmann::json& j) {
  std::vector<Vector2> out;
  for (const auto& p : j) out.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
  return out;
}
}  // namespace

nlohmann::json ToJson(const PlannedShot& s) {
  // Braces whose entries all start with a string key become a JSON object; pull holds two numbers
  // and so becomes an array.
  nlohmann::json j = {{"character", s.character},
                      {"pull", {s.pull.x, s.pull.y}},
                      {"frame", s.frame},
                      {"random", s.random}};
  // A missing key means no ability. Zero is a real value, a press right at the release, so it must
  // not stand for none.
  if (s.abilityAfter) j["abilityAfter"] = *s.abilityAfter;
  return j;
}

// Missing fields or wrong types throw a JSON exception here and in the other readers below, unlike
// the LevelResult reader, which returns false. Only abilityAfter may be absent.
PlannedShot ShotFromJson(const nlohmann::json& j) {
  PlannedShot s;
  s.character = j.at("character").get<int>();
  s.pull = {j.at("pull").at(0).get<float>(), j.at("pull").at(1).get<float>()};
  s.frame = j.at("frame").get<int>();
  s.random = j.at("random").get<bool>();
  if (j.contains("abilityAfter")) s.abilityAfter = j.at("abilityAfter").get<float>();
  return s;
}

// The keys must match DecisionFromJson, which requires all of them.
nlohmann::json ToJson(const DecisionPoint& d) {
  return {{"won", d.won},
          {"lost", d.lost},
          {"score", d.score},
          {"charactersLeft", d.charactersLeft},
          {"nextKind", d.nextKind},
          {"enemiesKilled", d.enemiesKilled},
          {"blocksBroken", d.blocksBroken},
          {"tanksExploded", d.tanksExploded},
          {"enemies", Points(d.enemies)},
          {"tanks", Points(d.tanks)},
          {"frame", d.frame}};
}

DecisionPoint DecisionFromJson(const nlohmann::json& j) {
  DecisionPoint d;
  d.won = j.at("won").get<bool>();
  d.lost = j.at("lost").get<bool>();
  d.score = j.at("score").get<int>();
  d.charactersLeft = j.at("charactersLeft").get<int>();
  // -1 passes through unchanged and still means that no character is left.
  d.nextKind = j.at("nextKind").get<int>();
  d.enemiesKilled = j.at("enemiesKilled").get<int>();
  d.blocksBroken = j.at("blocksBroken").get<int>();
  d.tanksExploded = j.at("tanksExploded").get<int>();
  d.enemies = PointsFrom(j.at("enemies"));
  d.tanks = PointsFrom(j.at("tanks"));
  d.frame = j.at("frame").get<int>();
  return d;
}

// The decision point is nested under "after", so its own converter handles it and a new field
// there needs no change here.
nlohmann::json ToJson(const ShotResult& r) {
  return {{"launched", r.launched},
          {"startFrame", r.startFrame},
          {"after", ToJson(r.after)},
          {"simulatedSeconds", r.simulatedSeconds}};
}

ShotResult ShotResultFromJson(const nlohmann::json& j) {
  ShotResult r;
  r.launched = j.at("launched").get<bool>();
  r.startFrame = j.at("startFrame").get<int>();
  r.after = DecisionFromJson(j.at("after"));
  r.simulatedSeconds = j.at("simulatedSeconds").get<double>();
  return r;
}

// The hash travels as a plain number, unlike in the report: this library writes and reads unsigned
// 64-bit integers exactly, and both ends of the message use it.
nlohmann::json ToJson(const Ending& e) {
  return {{"frames", e.frames}, {"hash", e.hash}, {"simulatedSeconds", e.simulatedSeconds}};
}

Ending EndingFromJson(const nlohmann::json& j) {
  Ending e;
  e.frames = j.at("frames").get<int>();
  // Must be read as uint64_t; a double would lose the low bits of a large hash.
  e.hash = j.at("hash").get<uint64_t>();
  e.simulatedSeconds = j.at("simulatedSeconds").get<double>();
  return e;
}
