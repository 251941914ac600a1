// Pointer events at view pixels for the in-process script player: played through the input
// layer and the widget routing on a chosen frame, as a finger would press.
#pragma once

#include <utility>

#include "platform/core/time.h"
#include "scripted_play/script.h"
#include "scripted_play/scripted_game.h"

// Queues a pointer event at `at` (view pixels) for `frames` frames from now (events due
// together are fed to one frame); returns its index.
inline int QueueScreenPointer(ScriptedGame& game, ScriptEventKind kind, Vector2 at, int frames) {
  ScriptEvent e = ScriptEvent::Pointer(kind, at);
  e.when = ScriptEvent::When::kFrame;
  e.frame = Time::frameCount + frames;
  e.screen = true;
  return game.Append(std::move(e));
}

// Queues a tap at `at`: a press now and its release on the next frame; returns the release's
// index.
inline int QueueScreenTap(ScriptedGame& game, Vector2 at) {
  QueueScreenPointer(game, ScriptEventKind::kPress, at, 0);
  return QueueScreenPointer(game, ScriptEventKind::kRelease, at, 1);
}
