// Piece templates: registered under the names the content uses, each copy carrying the parts
// its piece component looks up at creation.
#include "content/template_names.h"
#include "platform/render/world_text.h"
#include "platform/scene/template.h"
#include "tests/pieces/pieces_fixture.h"

namespace {

// Builds one copy of each of the four registered piece templates and checks the parts its
// component needs. Registrado looks a name up; on a miss it records a failure with that name and
// returns an empty static template, so callers have a reference to pass on. No copy is given its
// entrance and no frame is stepped, so the values read are the ones a copy starts with.
const Template& Registrado(std::string_view name) {
  const Template* t = TemplateRegistry::Find(std::string(name));
  EXPECT_NE(t, nullptr) << name;
  static const Template kVacio;
  return t ? *t : kVacio;
}

TEST_F(PiecesTest, TemplatesAreRegisteredWithEveryPartWired) {
  // Has to come before the first lookup, because Registrado only reads the registry and never
  // fills it.
  RegisterPieceTemplates();

  GameObject* bloque = Instantiate(Registrado(template_names::kBloque), {1, 2, 0}, {});
  ASSERT_NE(bloque, nullptr);
  auto* b = bloque->GetComponent<Bloques>();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->spriteRenderer, nullptr);
  EXPECT_NE(b->rb, nullptr);
  ASSERT_NE(b->polygonCollider, nullptr);
  EXPECT_EQ(b->polygonCollider->points.size(), 3u);
  ASSERT_NE(b->circleCollider, nullptr);
  EXPECT_FLOAT_EQ(b->circleCollider->radius, 0.5f);
  EXPECT_NE(b->boxCollider, nullptr);
  ASSERT_NE(b->particula, nullptr);
  // Compared by address with this copy's own transform: a pointer still aimed at the template's
  // child, or at another copy's, would pass a null check but fail here.
  EXPECT_EQ(b->particula->transform().parent(), &bloque->transform());
  EXPECT_FALSE(b->particula->gameObject().activeSelf());
  ASSERT_NE(b->textoFlotantes, nullptr);
  EXPECT_EQ(b->textoFlotantes->transform().parent(), &bloque->transform());
  // The score is drawn in the world (a widget text outside a canvas shows nothing) and starts
  // shrunk to nothing until a pop grows it.
  auto* puntosBloque = b->textoFlotantes->GetComponent<WorldText>();
  ASSERT_NE(puntosBloque, nullptr);
  EXPECT_EQ(puntosBloque->text, "100");
  EXPECT_GT(puntosBloque->outlineWidth, 0);
  EXPECT_EQ(b->textoFlotantes->transform().localScale().x, 0);

  GameObject* enemigo = Instantiate(Registrado(template_names::kEnemigo), {0, 0, 0}, {});
  ASSERT_NE(enemigo, nullptr);
  auto* e = enemigo->GetComponent<Enemy>();
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->rb, nullptr);
  EXPECT_NE(e->spriteRenderer, nullptr);
  EXPECT_NE(e->circleCollider, nullptr);
  EXPECT_NE(e->boxCollider, nullptr);
  ASSERT_NE(e->textoFlotantes, nullptr);
  EXPECT_EQ(e->textoFlotantes->transform().parent(), &enemigo->transform());
  auto* puntosEnemigo = e->textoFlotantes->GetComponent<WorldText>();
  ASSERT_NE(puntosEnemigo, nullptr);
  EXPECT_EQ(puntosEnemigo->text, "5000");

  GameObject* tanque = Instantiate(Registrado(template_names::kTanque), {0, 0, 0}, {});
  ASSERT_NE(tanque, nullptr);
  auto* t = tanque->GetComponent<TanqueExplosivo>();
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->rb, nullptr);
  EXPECT_NE(t->boxCollider2D, nullptr);
  EXPECT_NE(t->spriteRenderer, nullptr);
  ASSERT_NE(t->collider2d, nullptr);
  // The tag is read from the object that holds the blast collider, a child of the tank, so tagging
  // only the tank's root would not satisfy this.
  EXPECT_EQ(t->collider2d->gameObject().tag(), "ExplosionTanque");

  // No piece component is looked up here, so the parts are fetched from the object itself, and a
  // Rigidbody2D must be absent.
  GameObject* objeto = Instantiate(Registrado(template_names::kObjecto), {0, 0, 0}, {});
  ASSERT_NE(objeto, nullptr);
  EXPECT_NE(objeto->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_NE(objeto->GetComponent<EdgeCollider2D>(), nullptr);
  EXPECT_NE(objeto->GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(objeto->GetComponent<Rigidbody2D>(), nullptr);
}

}  // namespace
