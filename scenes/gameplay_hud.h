// The widgets of the gameplay scene on its canvas (scenes/gameplay_hud.cpp).
#pragma once

class Button;
class CanvasGameManager;
class Transform;
struct GameContent;

// The buttons the back keys may press, most specific first.
struct BotonesAtras {
  Button* cerrarTienda = nullptr;
  Button* seguir = nullptr;
  Button* pausa = nullptr;
};

// Builds every widget of the level on the canvas and wires them to the manager; fills in the
// buttons the back keys press.
void BuildGameplayHud(CanvasGameManager& gm, Transform& canvas, const GameContent* content,
                      BotonesAtras& atras);
