// ProgressNotice: a short notice low on the screen when the player's progress could not
// be read or kept (platform/storage/progress_problem.h), over whatever page or level is up.
// It shows the latest problem for kShowSeconds and takes no click. Nothing of it exists while
// there is nothing to tell, so runs without a problem keep every object, dump and hash as
// they were.
#pragma once

#include "platform/storage/progress_problem.h"

namespace progress_notice {

// Seconds of unscaled time a notice stays up.
inline constexpr double kShowSeconds = 8.0;

// The notice texts, one per problem (to move into the game's text tables).
inline constexpr const char* kTextUnreadable =
    "No se pudo leer tu progreso guardado: esta partida no guardará nada.";
inline constexpr const char* kTextRestored =
    "Tu progreso guardado estaba dañado: se apartó y se recuperó lo que se pudo.";
inline constexpr const char* kTextKeptAside =
    "Tu progreso guardado estaba dañado: se apartó y empiezas de nuevo.";
inline constexpr const char* kTextNotSaved = "No se pudo guardar tu progreso (¿disco lleno?).";
inline constexpr const char* kTextInUseElsewhere =
    "El juego ya está abierto con estos datos: esta partida no guarda.";

// The text shown for a problem ("" for kNone).
const char* TextOf(ProgressProblem problem);

// The name of the notice's root object while it is up.
inline constexpr const char* kObjectName = "Aviso progreso";

// Plugs the notice into the engine (once; again does nothing).
void Install();

}  // namespace progress_notice
