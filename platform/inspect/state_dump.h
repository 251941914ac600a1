// State dumps: a JSON snapshot of the running scene, written after the last frame of a run
// (--dump-state FILE) for tests and tools. The format only grows:
//   { "frame", "time", "timeScale", "scene",
//     "mainCamera": { "orthographicSize", "position" } (null without a camera),
//     "statics": {...},
//     "objects": [ { "id", "name", "tag", "active", "activeSelf", "parent", "position",
//                    "rotation", "scale", "localPosition", "localRotation", "localScale",
//                    "components": { TypeName: { public fields }, ... } }, ... ] }
// position/rotation/scale are world values (scale is the lossy scale); "active" is the state
// in the hierarchy; parent is the parent's id or null. Objects come in creation order.
#pragma once

#include <functional>
#include <string>

class Component;
class FieldWriter;

// Fills the "statics" object (the game's static state: level number, progress ...).
using StaticsWriter = std::function<void(FieldWriter&)>;

// The snapshot as JSON text.
std::string StateDumpText(const StaticsWriter& statics);
// Writes the snapshot to path (through a temporary file, then renamed). False, with a logged
// reason, when the file cannot be written.
bool WriteStateDump(const std::string& path, const StaticsWriter& statics);
// The name a component is listed under: its class name without namespaces.
std::string ComponentTypeName(const Component& component);
