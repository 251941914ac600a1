// RastroTiro: laying and clearing the marks of the last shot.
#include "slingshot/rastro_tiro.h"

#include "platform/core/time.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"

void RastroTiro::Awake() {
  SetEnabled(false);
}

void RastroTiro::Empezar(const GameObject& pelota) {
  Limpiar();
  pelota_ = pelota.handle();
  desdeMarca_ = 0;
  SetEnabled(true);
  Marcar(pelota.transform().position());
}

void RastroTiro::Habilidad(const GameObject& pelota) {
  if (pelota_.Get() != &pelota || !marcaHabilidad) return;
  marcaHabilidad->transform().SetPosition(pelota.transform().position());
  marcaHabilidad->SetActive(true);
}

void RastroTiro::Detener(const GameObject& pelota) {
  if (pelota_.Get() == &pelota) DejarDeSeguir();
}

void RastroTiro::Limpiar() {
  for (size_t i = 0; i < usadas_ && i < marcas.size(); ++i)
    if (marcas[i]) marcas[i]->SetActive(false);
  usadas_ = 0;
  if (marcaHabilidad) marcaHabilidad->SetActive(false);
  DejarDeSeguir();
}

void RastroTiro::DejarDeSeguir() {
  pelota_ = {};
  SetEnabled(false);
}

int RastroTiro::MarcasVisibles() const {
  int n = 0;
  for (const GameObject* m : marcas)
    if (m && m->activeSelf()) ++n;
  if (marcaHabilidad && marcaHabilidad->activeSelf()) ++n;
  return n;
}

void RastroTiro::Update() {
  const GameObject* pelota = pelota_.Get();
  if (!pelota || !pelota->activeInHierarchy()) {
    DejarDeSeguir();
    return;
  }
  desdeMarca_ += Time::deltaTime;
  // Frame lengths rarely add up to the interval exactly (three 1/60 s frames fall a hair
  // short in floats): a mark is due within a tenth of a millisecond of it.
  if (desdeMarca_ < kIntervalo - 1e-4f) return;
  // One mark per frame at most: a long frame would only stack marks on one spot.
  desdeMarca_ -= kIntervalo;
  if (desdeMarca_ >= kIntervalo) desdeMarca_ = 0;
  if (!Marcar(pelota->transform().position())) DejarDeSeguir();
}

bool RastroTiro::Marcar(Vector3 posicion) {
  if (usadas_ >= marcas.size() || !marcas[usadas_]) return false;
  GameObject* marca = marcas[usadas_++];
  marca->transform().SetPosition(posicion);
  marca->SetActive(true);
  return true;
}

void RastroTiro::DescribeFields(FieldWriter& out) const {
  out.Int("marcas", static_cast<int>(marcas.size()));
  out.Int("marcasVisibles", MarcasVisibles());
  out.Ref("marcaHabilidad", marcaHabilidad);
  out.Bool("siguiendo", Siguiendo());
}
