// The gameplay scene's widgets as code: the HUD strip with the power-up bar and the shop
// button, the score box, the character bar, the ability buttons, the result panel, the action
// buttons of the win, lose and result screens, and the lose, pause and shop panels.
//
// Canvas reference 1920x1080, expanded so the whole reference is on screen at any shape (a
// wider or taller screen adds canvas on that side). Each moving widget is anchored so that its
// shown and hidden places (level_play/hud_layout.h) are on and off screen, its shown place at
// least 10 units from the edge. The coin icons are centred in their group, whose (0, -16) is
// the balance label. Text on the cream panels is ink; text over pictures has an ink outline.
#include "scenes/gameplay_hud.h"

#include <string>

#include "content/game_content.h"
#include "level_play/canvas_game_manager.h"
#include "level_play/hud_layout.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/level_label.h"
#include "scenes/localized_label.h"
#include "scenes/scene_widgets.h"
#include "slingshot/ball.h"

using namespace scene_widgets;

namespace {
// Interface sounds the scene's buttons play (AudiosSo::audios).
constexpr int32_t kSonidoClick = 0;
constexpr int32_t kSonidoAtras = 1;
constexpr int32_t kSonidoPanel = 2;

CanvasGameManager* G() {
  return CanvasGameManager::gm;
}

// Names and effects of the power-ups in the shop, by power-up 1 to 5.
constexpr TextId kNombresHabilidades[5] = {TextId::kPowerUpName1, TextId::kPowerUpName2,
                                           TextId::kPowerUpName3, TextId::kPowerUpName4,
                                           TextId::kPowerUpName5};

void BuildTopStrip(CanvasGameManager& gm, Transform& canvas, BotonesAtras& atras) {
  // 140 high, so shown at (0, -81.51) it keeps 11 units off the top; 1400 wide, so it ends
  // short of the score box at the right.
  RectTransform* hud = Widget("Hud", canvas, kTop, hud_layout::kHudHidden, {1400, 140});
  gm.hud = hud;
  AddImage(hud, "ui/hud_strip");
  Transform& strip = hud->transform();
  // The pause panel pops up with its sound.
  atras.pausa = AddButton(Widget("Boton pausa", strip, {0, 0.5f}, {80, 0}, {120, 120}),
                          "ui/button_pause", [] {
                            G()->AudiosUI(kSonidoPanel);
                            G()->PauseEntrar();
                          });

  // Power-up bar: five buttons with their charge counts and (hidden) lock overlays.
  RectTransform* bar = Widget("Barra habilidades", strip, kCenter, {-170, 0}, {720, 130});
  AddImage(bar, "ui/powerup_bar");
  for (size_t i = 0; i < 5; ++i) {
    const int tipo = static_cast<int>(i) + 1;
    RectTransform* b = Widget("Habilidad " + std::to_string(tipo), bar->transform(), kCenter,
                              {-280.0f + 140.0f * static_cast<float>(i), 0}, {116, 116});
    const std::string icon = "ui/powerup_" + std::to_string(tipo);
    gm.botonesHabilidades[i] = AddButton(b, icon.c_str(), [tipo] { G()->TipoDeHabilidades(tipo); });
    Text* count = Label("Cantidad", b->transform(), {1, 0}, {-14, 16}, {60, 36}, 28, "0");
    count->color = {1, 0.95f, 0.6f, 1};
    gm.cantidadHabilidades[i] = count;
    RectTransform* lock = Widget("Bloqueo", b->transform(), kCenter, {0, 0}, {116, 116});
    AddImage(lock, "ui/lock_overlay")->raycastTarget = false;
    lock->gameObject().SetActive(false);
    gm.blockHabil[i] = &lock->gameObject();
  }
  gm.botonShop =
      AddButton(Widget("Boton tienda", strip, kCenter, {270, 0}, {116, 116}), "ui/button_shop", [] {
        G()->AudiosUI(kSonidoClick);
        if (G()->shop) G()->shop->SetActive(true);
      });

  // Experience group: the bar and the player level, replaced by the badge once shown.
  RectTransform* xp = Widget("Xp", strip, {1, 0.5f}, {-170, 0}, {280, 100});
  gm.Xp = &xp->gameObject();
  RectTransform* back = Widget("Barra xp", xp->transform(), kCenter, {0, -20}, {260, 30});
  AddImage(back, "ui/xp_bar_back");
  RectTransform* fill = Widget("Relleno xp", back->transform(), kCenter, {0, 0}, {260, 30});
  Image* fillImage = AddImage(fill, "ui/xp_bar_fill");
  fillImage->type = Image::Type::kFilled;
  fillImage->fillAmount = 0.35f;
  // The bar as a whole is what the badge replaces: expImage is the bar's back.
  gm.expImage = back->gameObject().GetComponent<Image>();
  gm.nivelText = Label("Nivel", xp->transform(), kCenter, {0, 20}, {260, 40}, 28, std::string());
  Localized(*gm.nivelText).Show(TextId::kPlayerLevel, "1");
  RectTransform* badge = Widget("Nivel maximo", xp->transform(), kCenter, {0, 0}, {216, 90});
  AddImage(badge, "ui/badge_max_level");
  badge->gameObject().SetActive(false);
  gm.nivelMax = &badge->gameObject();

  // 220 wide: shown at x -128 it keeps 18 units off the right edge, hidden at 150 it is gone.
  RectTransform* score =
      Widget("Hud puntos", canvas, kTopRight,
             {hud_layout::kHudScoreHiddenX, hud_layout::kHudShown.y}, {220, 110});
  AddImage(score, "ui/score_box");
  gm.hudScore = score;
  gm.textPuntuacion = Label("Puntos", score->transform(), kCenter, {0, 0}, {200, 90}, 44, "0");
  // Which level this is, small under the score (it slides with it).
  Text* nivel =
      Outlined(Label("Numero de nivel", score->transform(), kBottom, {0, -24}, {220, 40}, 28, ""));
  score->gameObject().AddComponent<EtiquetaNivel>()->texto = nivel;
}

void BuildCharacterBar(CanvasGameManager& gm, Transform& canvas) {
  // 200 high with its pivot at 0.48: shown at y 107.5 its foot is 11.5 units off the bottom,
  // hidden at -107.5 its top is below it.
  RectTransform* bar = Widget("Hud personajes", canvas, kBottom, {0, hud_layout::kBarHiddenY},
                              {720, 200}, {0.5f, 0.48f});
  AddImage(bar, "ui/character_bar");
  gm.hudPersonajes = bar;
  for (size_t i = 0; i < 4; ++i) {
    const int tipo = static_cast<int>(i) + 1;
    RectTransform* b = Widget("Boton personaje " + std::to_string(tipo), bar->transform(), kCenter,
                              {-255.0f + 170.0f * static_cast<float>(i), 4}, {150, 150});
    gm.botonesPersonajes[i] =
        AddButton(b, "ui/button_character", [tipo] { G()->BotonesPersonajes(tipo); });
    RectTransform* picture = Widget("Imagen", b->transform(), kCenter, {0, 4}, {104, 104});
    gm.imagenPersonajes[i] = AddImage(picture, nullptr);
    gm.imagenPersonajes[i]->raycastTarget = false;
  }
}

void BuildAbilityButtons(CanvasGameManager& gm, Transform& canvas) {
  // One ability button per character, shown while that character flies. They share a group
  // of their own, so that the one a character brings to the top while it flies stays below
  // the widgets built after them.
  GameObject* groupObject = GameObject::Create("Botones habilidad");
  groupObject->transform().SetParent(&canvas, false);
  Transform& group = groupObject->transform();
  for (size_t i = 0; i < 4; ++i) {
    // Above the row of the action buttons, which come in while a character may still fly.
    RectTransform* b = Widget("Boton habilidad " + std::to_string(i), group, kBottomRight,
                              {-140, 330}, {150, 150});
    Ball* ball = gm.pelotas[i] ? gm.pelotas[i]->GetComponent<Ball>() : nullptr;
    Button* button = AddButton(b, "ui/button_ability", [ball] {
      if (ball) ball->Habilidades();
    });
    button->SetInteractable(false);
    b->gameObject().SetActive(false);
    if (ball) ball->botonHabilidad = button;
  }
}

void BuildResultPanel(CanvasGameManager& gm, Transform& canvas) {
  RectTransform* panel =
      Widget("Hud resultado", canvas, kTop, {0, hud_layout::kResultHiddenY}, {900, 720}, kTop);
  AddImage(panel, "ui/panel_result");
  gm.hudScore2 = panel;
  Transform& p = panel->transform();
  RectTransform* stars = Widget("Estrellas", p, kCenter, {0, 0}, {900, 720});
  gm.estrellas = &stars->gameObject();
  const Vector2 starAt[3] = {{-210, 190}, {0, 235}, {210, 190}};
  for (size_t i = 0; i < 3; ++i) {
    AddImage(Widget("Estrella vacia " + std::to_string(i), stars->transform(), kCenter, starAt[i],
                    {150, 150}),
             "ui/star_empty");
    RectTransform* star =
        Widget("Estrella " + std::to_string(i), stars->transform(), kCenter, starAt[i], {150, 150});
    AddImage(star, "ui/star_filled");
    star->transform().SetLocalScale({0, 0, 0});
    gm.start[i] = star;
  }
  stars->gameObject().SetActive(false);
  gm.textPuntuacion2 = Label("Puntos resultado", p, kCenter, {0, 80}, {600, 90}, 64, "0");
  gm.textPuntuacion2->color = kInk;

  // The coin group: the balance label at (0, -16), the icons above it, clear of the score.
  RectTransform* coins = Widget("Monedas", p, kCenter, {0, -280}, {900, 300});
  RectTransform* box = Widget("Caja monedas", coins->transform(), kCenter, {0, -16}, {320, 96});
  AddImage(box, "ui/coin_box");
  gm.coinsTextWinner =
      Label("Monedas ganador", coins->transform(), kCenter, {0, -16}, {300, 80}, 44, "0");
  const Vector2 home[6] = {{-260, 197.5f}, {-64, 267.5f}, {64, 267.5f},
                           {208, 240},     {319, 240},    {255, 148}};
  for (size_t i = 0; i < 6; ++i) {
    RectTransform* coin =
        Widget("Moneda " + std::to_string(i), coins->transform(), kCenter, home[i], {80, 80});
    AddImage(coin, "ui/coin")->raycastTarget = false;
    gm.animacionesCoins[i] = coin;
  }
  panel->gameObject().SetActive(false);
}

void BuildActionButtons(CanvasGameManager& gm, Transform& canvas) {
  gm.botonActivables[0] = AddButton(Widget("Boton siguiente nivel", canvas, kBottomRight,
                                           {hud_layout::kBoton0HiddenX, 125}, {150, 150}),
                                    "ui/button_next", [] { G()->SiguienteNivel(); });
  // Restart comes in beside next level and continue, clear of the character bar, which is
  // still up when the win buttons come.
  gm.botonActivables[1] = AddButton(Widget("Boton reiniciar", canvas, kBottomRight,
                                           {-380, hud_layout::kBoton1HiddenY}, {150, 150}),
                                    "ui/button_restart", [] { G()->Reiniciar(); });
  RectTransform* cont =
      Widget("Boton continuar", canvas, kBottomRight, hud_layout::kBoton2Parked, {150, 150});
  gm.botonActivables[2] = AddButton(cont, "ui/button_play", [] { G()->BotonSiguiente(); });
  cont->gameObject().SetActive(false);
  gm.botonActivables[3] = AddButton(
      Widget("Boton salir", canvas, kBottomLeft, {hud_layout::kBoton3HiddenX, 125}, {150, 150}),
      "ui/button_menu", [] {
        G()->AudiosUI(kSonidoAtras);  // heard on over the scene change
        G()->Salir();
      });
}

void BuildPanels(CanvasGameManager& gm, Transform& canvas, const GameContent* content,
                 BotonesAtras& atras) {
  RectTransform* lose =
      Widget("Perdiste", canvas, kCenter, {0, hud_layout::kPerdisteHiddenY}, {667, 500});
  AddImage(lose, "ui/panel_lose");
  Label("Titulo", lose->transform(), kCenter, {0, 40}, {620, 120}, 64, TextId::kLoseTitle)->color =
      kInk;
  lose->gameObject().SetActive(false);
  gm.perdiste = &lose->gameObject();

  RectTransform* pause = Widget("Pausa", canvas, kCenter, {0, 0}, {700, 560});
  AddImage(pause, "ui/panel_pause");
  // In the middle of the panel's 110-unit header.
  Label("Titulo", pause->transform(), kTop, {0, -57}, {600, 100}, 64, TextId::kPauseTitle);
  atras.seguir = AddButton(Widget("Seguir", pause->transform(), kCenter, {-200, -80}, {150, 150}),
                           "ui/button_play", [] { G()->PauseSalir(); });
  AddButton(Widget("Reiniciar", pause->transform(), kCenter, {0, -80}, {150, 150}),
            "ui/button_restart", [] { G()->Reiniciar(); });
  AddButton(Widget("Salir", pause->transform(), kCenter, {200, -80}, {150, 150}), "ui/button_menu",
            [] {
              G()->AudiosUI(kSonidoAtras);
              G()->Salir();
            });
  pause->gameObject().SetActive(false);
  gm.pause = &pause->gameObject();

  RectTransform* shop = Widget("Tienda", canvas, kCenter, {0, 0}, {1100, 700});
  AddImage(shop, "ui/panel_shop");
  Transform& s = shop->transform();
  Label("Titulo", s, kTop, {0, -62}, {800, 100}, 64, TextId::kShopTitle);
  // The balance in the coin pill, as on the result panel.
  RectTransform* balance = Widget("Caja monedas", s, kCenter, {0, 170}, {260, 80});
  AddImage(balance, "ui/coin_box");
  AddImage(Widget("Moneda", balance->transform(), kLeft, {40, 0}, {70, 70}), "ui/coin")
      ->raycastTarget = false;
  gm.coinsTextShop =
      Label("Monedas tienda", balance->transform(), kCenter, {25, 0}, {170, 70}, 44, "0");
  for (size_t i = 0; i < 5; ++i) {
    const int tipo = static_cast<int>(i) + 1;
    const float x = -400.0f + 200.0f * static_cast<float>(i);
    const std::string icon = "ui/powerup_" + std::to_string(tipo);
    AddImage(Widget("Icono " + std::to_string(tipo), s, kCenter, {x, 40}, {130, 130}),
             icon.c_str());
    Label("Nombre", s, kCenter, {x, -52}, {190, 44}, 30, kNombresHabilidades[i])->color = kInk;
    RectTransform* buy =
        Widget("Comprar " + std::to_string(tipo), s, kCenter, {x, -140}, {180, 80});
    gm.botonesHabilidadesShop[i] =
        AddButton(buy, "ui/button_buy_rect", [tipo] { G()->ComprarHabilidades(tipo); });
    const int price = content && i < content->config.costosHabilidades.size()
                          ? content->config.costosHabilidades[i].costo
                          : 0;
    // Left of the coin drawn at the button's right end.
    Label("Precio", buy->transform(), kCenter, {-28, 0}, {110, 70}, 40, std::to_string(price));
    RectTransform* lock = Widget("Bloqueo", buy->transform(), kCenter, {0, 0}, {180, 80});
    AddImage(lock, "ui/lock_overlay")->raycastTarget = false;
    lock->gameObject().SetActive(false);
    gm.blockHabilShop[i] = &lock->gameObject();
  }
  atras.cerrarTienda =
      AddButton(Widget("Cerrar", s, kTopRight, {-40, -40}, {110, 110}), "ui/button_close", [] {
        G()->AudiosUI(kSonidoAtras);
        if (G()->shop) G()->shop->SetActive(false);
      });
  shop->gameObject().SetActive(false);
  gm.shop = &shop->gameObject();
}
}  // namespace

void BuildGameplayHud(CanvasGameManager& gm, Transform& canvas, const GameContent* content,
                      BotonesAtras& atras) {
  BuildCharacterBar(gm, canvas);
  BuildAbilityButtons(gm, canvas);
  BuildTopStrip(gm, canvas, atras);
  BuildResultPanel(gm, canvas);
  BuildActionButtons(gm, canvas);
  BuildPanels(gm, canvas, content, atras);
}
