// ShotTrace: the last shot's trace. While a launched character flies, a small mark is left
// where it is every kInterval seconds of scaled time, and a bigger one where its ability fired;
// the marks stay until the next launch, so the player sees where the last shot went and can
// correct the aim. A restart, the next level and an exit clear them.
//
// The marks are scene objects made once with the scene (marks, abilityMark); a launch only
// moves and shows them, so following a flight allocates nothing. The trace ends at the
// character's first solid contact, at the world bounds and at its retirement; a flight longer
// than the pool leaves its last stretch unmarked.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"

class GameObject;

class ShotTrace : public Component {
 public:
  // Scaled seconds of flight between two marks.
  static constexpr float kInterval = 0.05f;

  // Small marks, inactive until used; filled by the scene build.
  std::vector<GameObject*> marks;
  // The ability mark, inactive until used.
  GameObject* abilityMark = nullptr;

  // A launch: the last trace goes and the flight of `character` is followed, starting with a mark
  // where it is now.
  void Begin(const GameObject& character);
  // The ability of the followed character fired where it is now: the ability mark goes there.
  // Another character's ability leaves no mark.
  void AbilityFired(const GameObject& character);
  // The followed character's flight is over (first contact, world bounds, retirement): no more
  // marks. The marks laid stay. Another character's end changes nothing.
  void End(const GameObject& character);
  // Hides every mark and stops following (restart, next level, exit).
  void Clear();

  // Marks shown now (the ability mark included).
  int MarksShown() const;
  bool Following() const { return followed_.Get() != nullptr; }

  // Creation: nothing is followed, so the per-frame update is off until a launch.
  void Awake() override;
  // While following: a mark every kInterval seconds.
  void Update() override;

  void DescribeFields(FieldWriter& out) const override;

 private:
  // Shows the next small mark at `position`; false when the pool is used up.
  bool Mark(Vector3 position);
  void StopFollowing();

  ObjectHandle followed_;  // the character being followed (empty: none)
  float sinceMark_ = 0;    // scaled seconds since the last mark
  size_t used_ = 0;        // small marks shown
};
