// The limits every content file is held to, in one place: how many entries each list may
// have and the range of every number that reaches physics, the camera or drawing. Loading
// refuses anything outside them with a message naming the file, the field and the limit, so
// neither the game nor the checker ever builds a scene from such values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/formats/json_reader.h"

namespace content_limits {

using json_reader::Range;

// Entries per list.
inline constexpr size_t kMaxNiveles = 1000;           // container.json niveles (378 are shipped)
inline constexpr size_t kMaxPiezasPorNivel = 500;     // blocks + enemies + tanks + decor of a level
inline constexpr size_t kMaxPersonajesPorNivel = 16;  // tipoDePersonajes (four are used)
inline constexpr size_t kMaxFotogramas = 256;         // frames of one sprite sequence
inline constexpr size_t kMaxSecuencias = 64;          // named sequences
inline constexpr size_t kMaxTipos = 64;               // block, enemy and decor kinds
inline constexpr size_t kMaxLooks = 32;               // personajes
inline constexpr size_t kMaxSpritesPorLook = 16;      // Personajes::sprites
inline constexpr size_t kMaxObjetosHabilidad = 64;    // Personajes::posiciones / rotaciones
inline constexpr size_t kMaxSonidos = 256;            // audios, audiosEfectos
inline constexpr size_t kMaxSpritesConfig = 64;       // spritesBotones, fondos, suelos
inline constexpr size_t kMaxPrecios = 16;             // costosHabilidades
inline constexpr size_t kMaxPlantillas = 16;          // prefapsObjectos
inline constexpr size_t kMaxPools = 16;               // ObjectDictonary entries
// Copies one effect pool may make at start (the largest shipped is 25).
inline constexpr int32_t kMaxPoolSize = 1000;
// Characters of nivelString and scoreString: they become preference keys, one per level.
inline constexpr size_t kMaxKeyPart = 64;

// Sizes: local scales of pieces, collider sizes, the camera's size (world units).
inline constexpr Range kSize{0.05, 50};
// Rotations about z (degrees).
inline constexpr Range kRotation{-360, 360};
// Particle start sizes (world units); 0 draws nothing, which is allowed.
inline constexpr Range kParticleSize{0, 50};
// Offsets of the ability-4 objects from the character (world units); times 30 they are also
// the objects' impulses.
inline constexpr Range kAbilityOffset{-10, 10};
// Surfaces of block kinds: friction, and bounciness up to 1 (a bounce that kept more than its
// speed would throw pieces ever higher); gravity scale, below 0 for a kind that rises.
inline constexpr Range kFriction{0, 2};
inline constexpr Range kBounciness{0, 1};
inline constexpr Range kGravityScale{-2, 2};
// Seconds before each frame of a sprite sequence.
inline constexpr Range kFrameSeconds{0, 10};

// A level's frame: the area the camera can show. The camera keeps y = -0.7 and moves in x
// between the slingshot's side and camaraInicial.x + 5, at an orthographic size of at most 16
// on screens up to 2.4 times as wide as high. Pieces, the slingshot and the camera home must
// lie inside it; the margins leave room for pieces that fall or roll into view.
inline constexpr double kWidestHalfWidth = 16 * 2.4;  // world units
inline constexpr Range kFrameY{-20, 20};              // ground top is -5, the view -16.7..15.3
inline constexpr Range kDepth{-9, 9};                 // z: in front of the camera at -10
inline constexpr Range kHomeX{-100, 100};             // camaraInicial.x and posicionHonda.x
// x range of a level's frame for a slingshot at x `honda` and a camera home of `inicialX`:
// the camera's x runs from about the slingshot to inicialX + 5, and stays at its lower limit
// (honda + 5 when widest) when the two cross.
inline Range FrameX(double honda, double inicialX) {
  return {honda - kWidestHalfWidth, (inicialX > honda ? inicialX : honda) + 5 + kWidestHalfWidth};
}

}  // namespace content_limits
