// Effect-pool templates: particle burst (key 0), ability-2 fragment (1), ability-3 object (2),
// ability-4 object (3) and trajectory dot (4), registered under the names the content uses
// (content/template_names.h).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class GameObject;
class ParticleSystem;
struct FondosSo;

// A pooled particle burst: the pool only activates and places it, so the burst plays itself.
// It plays once it has been placed (at the end of the frame in which it was activated or
// moved, after the pool has given it its look) and deactivates its object when its particles
// are over.
class RafagaParticulas : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  ParticleSystem* particulas_ = nullptr;
  Vector3 lugar_;  // where the last burst was played
  bool pendiente_ = false;
};

// Builders behind the templates, for tests and tools that bring their own sequences. Each
// returns the root of a new, active object.
// Burst: a particle system (not playing on its own) and RafagaParticulas.
GameObject* BuildParticulas();
// Fragment, tagged "ExplosionTanque": resting sprite, body of mass 2, circle of radius 0.3,
// scale 1.5, ExplosionHabilidad2 with `explosion` as its frames.
GameObject* BuildFragmento(const FondosSo* explosion);
// Ability-3 (kind 3 look) or ability-4 (kind 4 look) object, tagged "Pelota2": body of mass 1,
// circle of world radius 0.35.
GameObject* BuildHabilidad3();
GameObject* BuildHabilidad4();
// Trajectory dot: a sprite, no collider.
GameObject* BuildTrayectoria();

// Registers the five effect templates with the TemplateRegistry (before the content is loaded).
void RegisterEffectTemplates();
