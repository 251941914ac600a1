// Template names the content may refer to. Templates are registered when the scenes are
// built (before the content is loaded, so the loader can resolve them); the checker knows
// them from this list.
#pragma once

#include <array>
#include <string_view>

namespace template_names {
inline constexpr std::string_view kBloque = "Bloque";            // block piece (Bloques)
inline constexpr std::string_view kEnemigo = "Enemigo";          // enemy piece (Enemy)
inline constexpr std::string_view kTanque = "Tanque";            // explosive tank
inline constexpr std::string_view kObjecto = "Objecto";          // decor object
inline constexpr std::string_view kParticulas = "Particulas";    // pool key 0: particle burst
inline constexpr std::string_view kHabilidad2 = "Habilidad2";    // pool key 1: ability-2 fragment
inline constexpr std::string_view kHabilidad3 = "Habilidad3";    // pool key 2: ability-3 object
inline constexpr std::string_view kHabilidad4 = "Habilidad4";    // pool key 3: ability-4 object
inline constexpr std::string_view kTrayectoria = "Trayectoria";  // pool key 4: trajectory dot
// Terrain pieces (a filled outline with an edge collider along its top, built at x = 0,
// y = 0; world units):
//   w1_a: a low mound under the slingshot side, x -20..-6, top y -5 rising to -3.5 at x -13.
//   w1_b: a flat plateau for the structure, x 4..16, top at y -2, sloped sides down to y -5
//         at x 1 and x 19.
//   w1_c: a valley: ground top y -5 between two hills at x 0..6 (top -2.5) and x 14..20
//         (top -2.5).
inline constexpr std::string_view kTerrenoW1A = "Terreno/w1_a";
inline constexpr std::string_view kTerrenoW1B = "Terreno/w1_b";
inline constexpr std::string_view kTerrenoW1C = "Terreno/w1_c";

// The piece and pool templates (everything but terrain).
inline constexpr std::array<std::string_view, 9> kFixed = {kBloque,     kEnemigo,    kTanque,
                                                           kObjecto,    kParticulas, kHabilidad2,
                                                           kHabilidad3, kHabilidad4, kTrayectoria};

// Every name above.
inline constexpr std::array<std::string_view, 12> kAll = {
    kBloque,     kEnemigo,    kTanque,      kObjecto,    kParticulas, kHabilidad2,
    kHabilidad3, kHabilidad4, kTrayectoria, kTerrenoW1A, kTerrenoW1B, kTerrenoW1C};
}  // namespace template_names
