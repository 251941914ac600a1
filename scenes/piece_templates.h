// Piece templates: the block, enemy, explosive tank and decor object the level construction
// pools copy ("Bloque", "Enemigo", "Tanque", "Objecto" of content/template_names.h).
#pragma once

struct FondosSo;
class GameObject;

// Registers the four piece templates with the TemplateRegistry. The sprite sequences they wire
// (debris frames, tank explosion) are taken from the installed content when a copy is made.
void RegisterPieceTemplates();

// Builders behind the templates, for tests and tools that bring their own sequences. Each
// returns the root of a new, active object tree.
// Block: renderer, body, triangle polygon, circle (r 0.5) and box colliders, an inactive debris
// particle child and a floating score text child; Bloques with particulas as debris sprites.
GameObject* BuildBloque(const FondosSo* particulas);
// Enemy: renderer, body, circle and box colliders, a floating score text child; Enemy.
GameObject* BuildEnemigo();
// Tank: renderer, body, box collider, an inactive blast-zone child tagged "ExplosionTanque"
// with a trigger circle of radius 0.2; TanqueExplosivo with explosion as its frames.
GameObject* BuildTanque(const FondosSo* explosion);
// Decor object: renderer, box collider and an edge collider along its top; no body, no
// component of its own (the pool animates it).
GameObject* BuildObjecto();
