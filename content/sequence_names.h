// Names of the sprite sequences of data/sequences.json that templates and scenes wire into
// their FondosSo fields (GameContent::Secuencia).
#pragma once

#include <array>
#include <string_view>

namespace sequence_names {
inline constexpr std::string_view kExplosionTanque =
    "explosion_tanque";  // TanqueExplosivo.spritesAnim
inline constexpr std::string_view kExplosionFragmento =
    "explosion_fragmento";  // ExplosionHabilidad2.explosion
inline constexpr std::string_view kExplosionHabilidad5 =
    "explosion_habilidad5";  // Ball.explosiones
// Bloques.spritesDeParticulas: debris frames, indexed by SpritesSo::spriteParticula.
inline constexpr std::string_view kParticulasBloques = "particulas_bloques";
// The bomb of power-up 4 (a TanqueExplosivo's spritesAnim): its look and its blast's frames.
inline constexpr std::string_view kExplosionBomba = "explosion_bomba";
// LevelManager.spritesSonidos: [0] music on, [1] music muted, [2] effects on, [3] effects muted.
inline constexpr std::string_view kIconosVolumen = "iconos_volumen";

inline constexpr std::array<std::string_view, 6> kAll = {kExplosionTanque,     kExplosionFragmento,
                                                         kExplosionHabilidad5, kParticulasBloques,
                                                         kIconosVolumen,       kExplosionBomba};
}  // namespace sequence_names
