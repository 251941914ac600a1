// The speed thresholds of every piece in one table: a block is damaged above 1.5 units per
// second and breaks above its kind's break speed (at any speed when that is 0, above 1 when it
// is 1), an enemy dies and a tank goes off above 1.5. Each threshold is strict; each is met
// once as a squared speed handed to the contact reaction (exact values) and once by a ball
// striking the piece on real Box2D (speeds kept clear of float noise).
#include <ostream>
#include <string>

#include "tests/pieces/pieces_fixture.h"

namespace {

enum class Piece { kBlock, kEnemy, kTank };
enum class Outcome { kNothing, kDamaged, kGone };  // kGone: broke, died or went off

struct ThresholdCase {
  const char* name;
  Piece piece;
  int32_t kind;  // block kind (blocks only)
  float speed;   // world units per second
  bool strike;   // a real ball strike; otherwise the squared speed is handed over directly
  Outcome outcome;
};
void PrintTo(const ThresholdCase& c, std::ostream* os) {
  *os << c.name;
}

class SpeedThreshold : public PiecesTest, public ::testing::WithParamInterface<ThresholdCase> {
 protected:
  // Meets the piece at the case's speed, one way or the other; true when `gone` held after
  // any frame of a strike (a tank's blast is over a second later) or after the direct call.
  template <class Gone>
  bool Meet(const ThresholdCase& c, Component& piece, Gone gone) {
    if (!c.strike) {
      const float squared = c.speed * c.speed;
      if (c.piece == Piece::kBlock) static_cast<Bloques&>(piece).ReaccionContacto(squared);
      if (c.piece == Piece::kEnemy) static_cast<Enemy&>(piece).ReaccionContacto(squared);
      if (c.piece == Piece::kTank) static_cast<TanqueExplosivo&>(piece).ReaccionContacto(squared);
      return gone();
    }
    Bullet({-1.5f, 0}, {c.speed, 0});
    bool seen = false;
    for (int frame = 0; frame < 120; ++frame) {
      Step(1);
      seen = seen || gone();
    }
    return seen;
  }
};

TEST_P(SpeedThreshold, PicksNothingDamageOrTheEnd) {
  const ThresholdCase& c = GetParam();
  switch (c.piece) {
    case Piece::kBlock: {
      Bloques* b = PlaceBlock({0, 0, 0}, c.kind);
      Audible(kImpactSound);
      Audible(kBreakSound);
      EXPECT_EQ(Meet(c, *b, [&] { return Broken(*b); }), c.outcome == Outcome::kGone);
      const SpritesSo& kind = *config_.contenedorTipoBloques[static_cast<size_t>(c.kind)];
      EXPECT_EQ(Broken(*b), c.outcome == Outcome::kGone) << "a broken block stays broken";
      EXPECT_EQ(b->boxCollider->enabled(), c.outcome != Outcome::kGone);
      if (c.outcome != Outcome::kGone) {
        EXPECT_EQ(b->spriteRenderer->sprite,
                  c.outcome == Outcome::kDamaged ? kind.spriteDamage : kind.spriteBase);
      }
      // A direct reaction is one sound at most: the impact or the break.
      if (!c.strike) {
        EXPECT_EQ(Voices(), c.outcome == Outcome::kNothing ? 0 : 1);
      }
      break;
    }
    case Piece::kEnemy: {
      Enemy* e = PlaceEnemy({0, 0, 0});
      EXPECT_EQ(Meet(c, *e, [&] { return Dead(*e); }), c.outcome == Outcome::kGone);
      EXPECT_EQ(Dead(*e), c.outcome == Outcome::kGone) << "a dead enemy stays dead";
      EXPECT_EQ(e->transform().parent() == nullptr, c.outcome == Outcome::kGone)
          << "a dead enemy leaves the enemies container";
      break;
    }
    case Piece::kTank: {
      TanqueExplosivo* t = PlaceTank({0, 0, 0});
      EXPECT_EQ(Meet(c, *t, [&] { return Exploding(*t); }), c.outcome == Outcome::kGone);
      break;
    }
  }
}

constexpr bool kDirect = false, kStrike = true;
constexpr Piece kBlock = Piece::kBlock, kEnemy = Piece::kEnemy, kTank = Piece::kTank;
constexpr Outcome kNothing = Outcome::kNothing, kDamaged = Outcome::kDamaged,
                  kGone = Outcome::kGone;

INSTANTIATE_TEST_SUITE_P(
    EveryPiece, SpeedThreshold,
    ::testing::Values(
        // Blocks of the wood kind (break speed 6), direct.
        ThresholdCase{"block_exactly_1_5", kBlock, kWood, 1.5f, kDirect, kNothing},
        ThresholdCase{"block_just_above_1_5", kBlock, kWood, 1.5001f, kDirect, kDamaged},
        ThresholdCase{"block_exactly_break", kBlock, kWood, 6.0f, kDirect, kDamaged},
        ThresholdCase{"block_just_above_break", kBlock, kWood, 6.001f, kDirect, kGone},
        // Break speed 0: any contact at all; break speed 1: above 1, before any damage.
        ThresholdCase{"brittle_at_rest", kBlock, kBrittle, 0.0f, kDirect, kNothing},
        ThresholdCase{"brittle_any_speed", kBlock, kBrittle, 0.001f, kDirect, kGone},
        ThresholdCase{"weak_exactly_1", kBlock, kWeak, 1.0f, kDirect, kNothing},
        ThresholdCase{"weak_above_1", kBlock, kWeak, 1.005f, kDirect, kGone},
        ThresholdCase{"weak_in_the_damage_range", kBlock, kWeak, 1.6f, kDirect, kGone},
        // Blocks struck by a ball.
        ThresholdCase{"block_struck_below_1_5", kBlock, kWood, 1.4f, kStrike, kNothing},
        ThresholdCase{"block_struck_above_1_5", kBlock, kWood, 1.6f, kStrike, kDamaged},
        ThresholdCase{"block_struck_below_break", kBlock, kWood, 5.8f, kStrike, kDamaged},
        ThresholdCase{"block_struck_above_break", kBlock, kWood, 6.2f, kStrike, kGone},
        ThresholdCase{"brittle_struck_slowly", kBlock, kBrittle, 0.5f, kStrike, kGone},
        ThresholdCase{"weak_struck_below_1", kBlock, kWeak, 0.8f, kStrike, kNothing},
        ThresholdCase{"weak_struck_above_1", kBlock, kWeak, 1.2f, kStrike, kGone},
        ThresholdCase{"weak_struck_above_1_5", kBlock, kWeak, 1.6f, kStrike, kGone},
        // Enemies.
        ThresholdCase{"enemy_slow", kEnemy, 0, 0.7f, kDirect, kNothing},
        ThresholdCase{"enemy_exactly_1_5", kEnemy, 0, 1.5f, kDirect, kNothing},
        ThresholdCase{"enemy_just_above_1_5", kEnemy, 0, 1.5001f, kDirect, kGone},
        ThresholdCase{"enemy_struck_below_1_5", kEnemy, 0, 1.4f, kStrike, kNothing},
        ThresholdCase{"enemy_struck_above_1_5", kEnemy, 0, 1.6f, kStrike, kGone},
        // Tanks.
        ThresholdCase{"tank_exactly_1_5", kTank, 0, 1.5f, kDirect, kNothing},
        ThresholdCase{"tank_just_above_1_5", kTank, 0, 1.5001f, kDirect, kGone},
        ThresholdCase{"tank_struck_below_1_5", kTank, 0, 1.4f, kStrike, kNothing},
        ThresholdCase{"tank_struck_above_1_5", kTank, 0, 1.6f, kStrike, kGone}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
