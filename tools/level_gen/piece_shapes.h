// Solid outlines of the piece kinds as the game builds them: block, enemy and decor kinds from
// the content, collider shapes and the tank's resting scale from the piece templates, terrain
// tops from the terrain templates. The generator places pieces by these outlines, so a change
// of a template or a kind reaches the generated levels without a second copy of the numbers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

struct GameContent;
struct Template;

namespace level_gen {

// An axis-aligned box in world units.
struct Aabb {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  float cx() const { return (x0 + x1) * 0.5f; }
  float cy() const { return (y0 + y1) * 0.5f; }
  // True when the two boxes share more than `slack` in both axes.
  bool Overlaps(const Aabb& o, float slack) const {
    return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
  }
};

// The solid outline of one kind at scale 1 and rotation 0: its corner points (a circle keeps
// four points of its bounding box and says so).
struct Outline {
  std::vector<Vector2> points;  // local units, relative to the piece's position
  bool circle = false;          // a circle of radius points[1].x (its box is points)
  bool solid = true;            // false: no collider (looks only, e.g. a sign)
  // Bounding box of the outline scaled by `scale` and turned by `degrees` about the position.
  Aabb Bounds(Vector2 position, Vector2 scale, float degrees) const;
};

struct PieceShapes {
  std::vector<Outline> bloques;   // by tipoDeBloque
  std::vector<Outline> enemigos;  // by tipoDeEnemigo
  Outline tanque;                 // at the tank's resting scale
  std::vector<Outline> objectos;  // decor by tipoDeSprite: its picture
};

// Reads the outlines from the installed templates and the content's kinds. Instantiates each
// piece template once (the objects go with the next scene load).
PieceShapes ReadPieceShapes(const GameContent& content);

// The walkable top of a terrain template, left to right, in world units once it has risen.
std::vector<Vector2> TerrainTop(const Template& terrain);

}  // namespace level_gen
