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
// Terrain pieces: a filled outline with an edge collider along its top, built at x = 0,
// y = 0, in world units; "Terreno/w<world>_<shape>", each world in its own soil. Shapes:
//   a: a low mound under the slingshot side, x -20..-6, top y -5 rising to -3.5 at x -13.
//   b: a flat plateau for the structure, x 4..16, top at y -2, sloped sides down to y -5
//      at x 1 and x 19.
//   c: a valley: ground top y -5 between two hills at x 0..6 (top -2.5, flat 1.5..4.5) and
//      x 14..20 (top -2.5, flat 15.5..18.5).
//   d: a ledge in two steps: flat at y -2 from x 5 to 14, at y -0.5 from x 15.5 to 24,
//      down to y -5 at x 2 and x 26.
//   e: two mesas: flat at y -1.5 from x 1.5 to 6.5, at y 0 from x 13.5 to 18.5, ground
//      between x 8 and 12.
//   f: a flat rise for the slingshot, y -3 from x -17 to -11, down to y -5 at x -20 and -8.
//   g: a wide low plateau, flat at y -3.5 from x 2 to 26, down to y -5 at x 0 and x 28.
inline constexpr std::array<std::string_view, 63> kTerrenos = {
    "Terreno/w1_a", "Terreno/w1_b", "Terreno/w1_c", "Terreno/w1_d", "Terreno/w1_e", "Terreno/w1_f",
    "Terreno/w1_g", "Terreno/w2_a", "Terreno/w2_b", "Terreno/w2_c", "Terreno/w2_d", "Terreno/w2_e",
    "Terreno/w2_f", "Terreno/w2_g", "Terreno/w3_a", "Terreno/w3_b", "Terreno/w3_c", "Terreno/w3_d",
    "Terreno/w3_e", "Terreno/w3_f", "Terreno/w3_g", "Terreno/w4_a", "Terreno/w4_b", "Terreno/w4_c",
    "Terreno/w4_d", "Terreno/w4_e", "Terreno/w4_f", "Terreno/w4_g", "Terreno/w5_a", "Terreno/w5_b",
    "Terreno/w5_c", "Terreno/w5_d", "Terreno/w5_e", "Terreno/w5_f", "Terreno/w5_g", "Terreno/w6_a",
    "Terreno/w6_b", "Terreno/w6_c", "Terreno/w6_d", "Terreno/w6_e", "Terreno/w6_f", "Terreno/w6_g",
    "Terreno/w7_a", "Terreno/w7_b", "Terreno/w7_c", "Terreno/w7_d", "Terreno/w7_e", "Terreno/w7_f",
    "Terreno/w7_g", "Terreno/w8_a", "Terreno/w8_b", "Terreno/w8_c", "Terreno/w8_d", "Terreno/w8_e",
    "Terreno/w8_f", "Terreno/w8_g", "Terreno/w9_a", "Terreno/w9_b", "Terreno/w9_c", "Terreno/w9_d",
    "Terreno/w9_e", "Terreno/w9_f", "Terreno/w9_g",
};
// The piece and pool templates (everything but terrain).
inline constexpr std::array<std::string_view, 9> kFixed = {kBloque,     kEnemigo,    kTanque,
                                                           kObjecto,    kParticulas, kHabilidad2,
                                                           kHabilidad3, kHabilidad4, kTrayectoria};

// Every name above.
inline constexpr auto kAll = [] {
  std::array<std::string_view, kFixed.size() + kTerrenos.size()> all{};
  size_t i = 0;
  for (std::string_view n : kFixed) all[i++] = n;
  for (std::string_view n : kTerrenos) all[i++] = n;
  return all;
}();
}  // namespace template_names
