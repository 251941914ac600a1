// Template names the content may refer to. Templates are registered when the scenes are
// built, so the checker knows them from this list (and from data/terrain.json for terrain).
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
// Terrain templates are "Terreno/<shape>", one per entry of data/terrain.json.
inline constexpr std::string_view kTerrenoPrefix = "Terreno/";

inline constexpr std::array<std::string_view, 9> kFixed = {kBloque,     kEnemigo,    kTanque,
                                                           kObjecto,    kParticulas, kHabilidad2,
                                                           kHabilidad3, kHabilidad4, kTrayectoria};
}  // namespace template_names
