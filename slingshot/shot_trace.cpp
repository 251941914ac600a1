// ShotTrace: laying and clearing the marks of the last shot.
#include "slingshot/shot_trace.h"

#include "platform/core/time.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"

void ShotTrace::Awake() {
  SetEnabled(false);
}

void ShotTrace::Begin(const GameObject& character) {
  Clear();
  followed_ = character.handle();
  sinceMark_ = 0;
  SetEnabled(true);
  Mark(character.transform().position());
}

void ShotTrace::AbilityFired(const GameObject& character) {
  if (followed_.Get() != &character || !abilityMark) return;
  abilityMark->transform().SetPosition(character.transform().position());
  abilityMark->SetActive(true);
}

void ShotTrace::End(const GameObject& character) {
  if (followed_.Get() == &character) StopFollowing();
}

void ShotTrace::Clear() {
  for (size_t i = 0; i < used_ && i < marks.size(); ++i)
    if (marks[i]) marks[i]->SetActive(false);
  used_ = 0;
  if (abilityMark) abilityMark->SetActive(false);
  StopFollowing();
}

void ShotTrace::StopFollowing() {
  followed_ = {};
  SetEnabled(false);
}

int ShotTrace::MarksShown() const {
  int n = 0;
  for (const GameObject* m : marks)
    if (m && m->activeSelf()) ++n;
  if (abilityMark && abilityMark->activeSelf()) ++n;
  return n;
}

void ShotTrace::Update() {
  const GameObject* character = followed_.Get();
  if (!character || !character->activeInHierarchy()) {
    StopFollowing();
    return;
  }
  sinceMark_ += Time::deltaTime;
  // Frame lengths rarely add up to the interval exactly (three 1/60 s frames fall a hair
  // short in floats): a mark is due within a tenth of a millisecond of it.
  if (sinceMark_ < kInterval - 1e-4f) return;
  // One mark per frame at most: a long frame would only stack marks on one spot.
  sinceMark_ -= kInterval;
  if (sinceMark_ >= kInterval) sinceMark_ = 0;
  if (!Mark(character->transform().position())) StopFollowing();
}

bool ShotTrace::Mark(Vector3 position) {
  if (used_ >= marks.size() || !marks[used_]) return false;
  GameObject* marca = marks[used_++];
  marca->transform().SetPosition(position);
  marca->SetActive(true);
  return true;
}

void ShotTrace::DescribeFields(FieldWriter& out) const {
  out.Int("marks", static_cast<int>(marks.size()));
  out.Int("marksShown", MarksShown());
  out.Ref("abilityMark", abilityMark);
  out.Bool("following", Following());
}
