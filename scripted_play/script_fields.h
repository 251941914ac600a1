// The fields of one script event and of a recording's header, checked strictly: every field
// known, every value of its type and range. The reader (script_reader.cpp) hands each event
// over as a small JSON value of its own; these checks never see the rest of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "scripted_play/script.h"

// A fault found while reading: the field at fault ("" for the event as a whole) and what is
// wrong with it.
struct ScriptFault {
  std::string field;
  std::string what;
};

// Reads one element of "events" into `e`.
std::optional<ScriptFault> ReadScriptEvent(const nlohmann::json& v, ScriptEvent& e);
// Reads the "recording" header.
std::optional<ScriptFault> ReadRecordingHeader(const nlohmann::json& v, RecordingHeader& h);
// Checks one frame length of "dts" (seconds in [0, 1]).
bool IsFrameLength(double seconds);

// The kind an event key names ("click" ...), if any.
std::optional<ScriptEventKind> ScriptEventKindNamed(std::string_view name);
// The name a key has in the file ("escape", "back").
const char* ScriptKeyName(Key key);
