// ProgressNotice: a short notice low on the screen when the player's progress could not
// be read or kept (platform/storage/progress_problem.h), over whatever page or level is up,
// in the language in use. It shows the latest problem for kShowSeconds and takes no click. Nothing
// of it exists while there is nothing to tell, so runs without a problem keep every object, dump
// and hash as they were.
#pragma once

#include "content/text_table.h"
#include "platform/storage/progress_problem.h"

namespace progress_notice {

// Seconds of unscaled time a notice stays up.
inline constexpr double kShowSeconds = 8.0;

// The shown text of a problem (TextId::kCount for kNone).
TextId TextOf(ProgressProblem problem);

// The name of the notice's root object while it is up.
inline constexpr const char* kObjectName = "Aviso progreso";

// Plugs the notice into the engine (once; again does nothing).
void Install();

}  // namespace progress_notice
