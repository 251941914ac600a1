// The gameplay scene's widgets as code: the HUD strip with the power-up bar and the shop
// button, the score box, the character bar, the ability buttons, the result panel, the action
// buttons of the win, lose and result screens, and the lose, pause and shop panels.
//
// Canvas reference 1920x1080, expanded so the whole reference is on screen at any shape (a
// wider or taller screen adds canvas on that side). Each moving widget is anchored so that its
// shown and hidden places (play_shared/hud_layout.h) are on and off screen, its shown place at
// least 10 units from the edge. The coin icons are centred in their group, whose (0, -16) is
// the balance label. Text on the cream panels is ink; text over pictures has an ink outline.
//
// An upright screen lays the canvas out 1080 wide over the whole window (scenes/
// upright_layout.h), the world a band across its middle: the top row holds pause, the player's
// level and the score, the power-ups and the shop stand in a second row under it (carried
// along with the top row's slide), the character bar keeps to the left at the foot, with the
// action buttons beside it, and the shop's rows are taller and narrower. The slides keep their
// places: only what the game does not move differs.
#include "scenes/gameplay_hud.h"
#include "play_shared/sound_ids.h"

#include <functional>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "level_play/canvas_game_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play_shared/hud_layout.h"
#include "scenes/dimmed_hint.h"
#include "scenes/gameplay_hints.h"
#include "scenes/hint_toast.h"
#include "scenes/level_change_curtain.h"
#include "scenes/level_label.h"
#include "scenes/localized_label.h"
#include "scenes/panel_summaries.h"
#include "scenes/panel_veil.h"
#include "scenes/scene_widgets.h"
#include "scenes/slide_along.h"
#include "scenes/upright_layout.h"
#include "slingshot/ball.h"

using namespace scene_widgets;

namespace {
// Hints sit above the character bar, clear of the action buttons' row (canvas units); upright,
// above the ability buttons too.
constexpr float kAvisoSobreElBorde = 300;
constexpr float kAvisoSobreElBordeVertical = 473;
// Upright, the power-up row: under the score box and the level's name when shown, just past
// the screen's top when hidden.
constexpr float kFilaHabilidadesShownY = -275, kFilaHabilidadesHiddenY = 120;

CanvasGameManager* G() {
  return CanvasGameManager::gm;
}

// Names and effects of the power-ups in the shop, by power-up 1 to 5.
constexpr TextId kNombresHabilidades[5] = {TextId::kPowerUpName1, TextId::kPowerUpName2,
                                           TextId::kPowerUpName3, TextId::kPowerUpName4,
                                           TextId::kPowerUpName5};
constexpr TextId kEfectosHabilidades[5] = {TextId::kPowerUpInfo1, TextId::kPowerUpInfo2,
                                           TextId::kPowerUpInfo3, TextId::kPowerUpInfo4,
                                           TextId::kPowerUpInfo5};

void BuildTopStrip(CanvasGameManager& gm, Transform& canvas, BotonesAtras& atras) {
  // 140 high, so shown at (0, -81.51) it keeps 11 units off the top; 1400 wide, so it ends
  // short of the score box at the right.
  RectTransform* hud = Widget("Hud", canvas, kTop, hud_layout::kHudHidden, {1400, 140});
  // Upright: across the top, the score box drawn over its right end.
  PlaceUpright(*hud).Size({1060, 140}).SlidesX().SlidesY();
  gm.hud = hud;
  AddImage(hud, "ui/hud_strip");
  Transform& strip = hud->transform();
  // Upright, the power-ups and the shop have a row of their own, carried along with the strip.
  RectTransform* row =
      Widget("Fila habilidades", canvas, kTop, {0, kFilaHabilidadesHiddenY}, {900, 140});
  AddImage(row, "ui/hud_strip");
  row->gameObject().SetActive(false);
  auto* along = canvas.gameObject().AddComponent<SlideAlong>();
  along->leader = hud;
  along->leaderShownY = hud_layout::kHudShown.y;
  along->leaderHiddenY = hud_layout::kHudHidden.y;
  along->carried = row->gameObject().handle();
  along->shownY = kFilaHabilidadesShownY;
  along->hiddenY = kFilaHabilidadesHiddenY;
  // The pause panel pops up with its sound.
  atras.pausa = AddButton(Widget("Boton pausa", strip, {0, 0.5f}, {80, 0}, {124, 124}),
                          "ui/button_pause", [] {
                            G()->AudiosUI(sound_ids::kPanel);
                            G()->PauseEntrar();
                          });

  // Power-up bar: five buttons with their charge counts and (hidden) lock overlays.
  RectTransform* bar = Widget("Barra habilidades", strip, kCenter, {-170, 0}, {720, 130});
  PlaceUpright(*bar).Under(row->transform()).At({-77, 0});
  AddImage(bar, "ui/powerup_bar");
  for (size_t i = 0; i < 5; ++i) {
    const int kind = static_cast<int>(i) + 1;
    RectTransform* b = Widget("Habilidad " + std::to_string(kind), bar->transform(), kCenter,
                              {-280.0f + 140.0f * static_cast<float>(i), 0}, {124, 124});
    const std::string icon = "ui/powerup_" + std::to_string(kind);
    gm.botonesHabilidades[i] = AddButton(b, icon.c_str(), [kind] { G()->TipoDeHabilidades(kind); });
    // On a dark plate, so it reads on every button's colour.
    AddImage(Widget("Placa", b->transform(), {1, 0}, {-22, 24}, {76, 56}), "ui/coin_box")
        ->raycastTarget = false;
    Text* count = Label("Cantidad", b->transform(), {1, 0}, {-22, 24}, {56, 48}, 40, "0");
    gm.cantidadHabilidades[i] = count;
    RectTransform* lock = Widget("Bloqueo", b->transform(), kCenter, {0, 0}, {124, 124});
    AddImage(lock, "ui/lock_overlay")->raycastTarget = false;
    lock->gameObject().SetActive(false);
    gm.blockHabil[i] = &lock->gameObject();
  }
  RectTransform* shopButton = Widget("Boton tienda", strip, kCenter, {270, 0}, {124, 124});
  PlaceUpright(*shopButton).Under(row->transform()).At({375, 0});
  gm.botonShop = AddButton(shopButton, "ui/button_shop", [] {
    G()->AudiosUI(sound_ids::kClick);
    if (G()->shop) G()->shop->SetActive(true);
  });

  // Experience group: the bar and the player level, replaced by the badge once shown.
  RectTransform* xp = Widget("Xp", strip, {1, 0.5f}, {-170, 0}, {300, 110});
  // Upright, beside the pause button.
  PlaceUpright(*xp).At({-740, 0});
  gm.Xp = &xp->gameObject();
  RectTransform* back = Widget("Barra xp", xp->transform(), kCenter, {0, -26}, {260, 30});
  AddImage(back, "ui/xp_bar_back");
  RectTransform* fill = Widget("Relleno xp", back->transform(), kCenter, {0, 0}, {260, 30});
  Image* fillImage = AddImage(fill, "ui/xp_bar_fill");
  fillImage->type = Image::Type::kFilled;
  fillImage->fillAmount = 0.35f;
  // The bar as a whole is what the badge replaces: expImage is the bar's back.
  gm.expImage = back->gameObject().GetComponent<Image>();
  gm.nivelText =
      Outlined(Label("Nivel", xp->transform(), kCenter, {0, 18}, {280, 50}, 40, std::string()));
  Localized(*gm.nivelText).Show(TextId::kPlayerLevel, "1");
  // The badge itself is always there once shown (nivelMax); what it shows only when it means
  // something: this level already won with three stars.
  RectTransform* badgeArea = Widget("Nivel maximo", xp->transform(), kCenter, {0, 0}, {300, 84});
  GameObject* badge = &badgeArea->gameObject();
  badge->SetActive(false);
  gm.nivelMax = badge;
  RectTransform* look = Stretch("Insignia", badge->transform());
  AddImage(look, "ui/badge_max_level");
  Outlined(Label("Texto", look->transform(), kCenter, {0, 0}, {226, 60}, 40, TextId::kBestBadge));
  badge->AddComponent<BestBadge>()->look = &look->gameObject();

  // 220 wide: shown at x -128 it keeps 18 units off the right edge, hidden at 150 it is gone.
  RectTransform* score =
      Widget("Hud puntos", canvas, kTopRight,
             {hud_layout::kHudScoreHiddenX, hud_layout::kHudShown.y}, {220, 110});
  AddImage(score, "ui/score_box");
  gm.hudScore = score;
  gm.textPuntuacion = Label("Puntos", score->transform(), kCenter, {0, 0}, {200, 90}, 48, "0");
  // Which level this is, under the score (it slides with it), ending at the box's right edge
  // so a longer name grows to the left, away from the screen's edge.
  Text* levelText = Outlined(Label("Numero de nivel", score->transform(), kBottomRight, {-150, -30},
                                   {300, 52}, 40, "", TextAnchor::kMiddleRight));
  score->gameObject().AddComponent<EtiquetaNivel>()->texto = levelText;
}

void BuildCharacterBar(CanvasGameManager& gm, Transform& canvas) {
  // 200 high with its pivot at 0.48: shown at y 107.5 its foot is 11.5 units off the bottom,
  // hidden at -107.5 its top is below it.
  RectTransform* bar = Widget("Hud personajes", canvas, kBottom, {0, hud_layout::kBarHiddenY},
                              {720, 200}, {0.5f, 0.48f});
  // Upright: narrower and 10 units off the left edge (its x is always 0, so the pivot lies
  // that far left of it), leaving room for the action buttons at its right.
  PlaceUpright(*bar)
      .Anchor(kBottomLeft)
      .Pivot({-10.0f / 600, 0.48f})
      .Size({600, 200})
      .SlidesX()
      .SlidesY();
  AddImage(bar, "ui/character_bar");
  gm.hudPersonajes = bar;
  for (size_t i = 0; i < 4; ++i) {
    const int kind = static_cast<int>(i) + 1;
    RectTransform* b = Widget("Boton personaje " + std::to_string(kind), bar->transform(), kCenter,
                              {-255.0f + 170.0f * static_cast<float>(i), 4}, {150, 150});
    PlaceUpright(*b, {-219.0f + 146.0f * static_cast<float>(i), 4}, {130, 130});
    gm.botonesPersonajes[i] =
        AddButton(b, "ui/button_character", [kind] { G()->BotonesPersonajes(kind); });
    RectTransform* picture = Widget("Imagen", b->transform(), kCenter, {0, 4}, {104, 104});
    PlaceUpright(*picture, {0, 4}, {90, 90});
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

// A full-screen veil that dims the level while one of its panels (filled in once they are
// built, after it) is open.
PanelVeil& Veil(const std::string& name, Transform& canvas) {
  RectTransform* veil = Stretch(name, canvas);
  auto* dim = veil->gameObject().AddComponent<PanelVeil>();
  dim->image = AddImage(veil, nullptr, {0.05f, 0.03f, 0.08f, 0});
  dim->image->SetEnabled(false);
  return *dim;
}

// The result panel: its title in the header, the stars, the score, and the coins this level
// earned beside the new balance. The coin group is laid down first, so the coin icons that
// fly into the balance pass under the stars and the score.
void BuildResultPanel(CanvasGameManager& gm, Transform& canvas) {
  RectTransform* panel =
      Widget("Hud resultado", canvas, kTop, {0, hud_layout::kResultHiddenY}, {900, 620}, kTop);
  AddImage(panel, "ui/panel_result");
  gm.hudScore2 = panel;
  Transform& p = panel->transform();
  Outlined(Label("Titulo", p, kTop, {0, -57}, {820, 90}, 56, TextId::kResultTitle), 4);

  // The coin group: the balance label at (0, -16), the icons above it.
  RectTransform* coins = Widget("Monedas", p, kCenter, {0, -190}, {900, 300});
  RectTransform* box = Widget("Caja monedas", coins->transform(), kCenter, {0, -16}, {320, 96});
  AddImage(box, "ui/coin_box");
  AddImage(Widget("Moneda", box->transform(), kLeft, {48, 0}, {84, 84}), "ui/coin")->raycastTarget =
      false;
  gm.coinsTextWinner =
      Label("Monedas ganador", coins->transform(), kCenter, {24, -16}, {220, 80}, 48, "0");
  // What this level earned, beside the balance it goes into.
  RectTransform* earned = Widget("Ganadas", coins->transform(), kCenter, {290, -16}, {220, 96});
  AddImage(Widget("Moneda", earned->transform(), kLeft, {40, 0}, {76, 76}), "ui/coin")
      ->raycastTarget = false;
  Text* earnedLabel = Label("Cantidad", earned->transform(), kCenter, {38, 0}, {130, 80}, 52, "",
                            TextAnchor::kMiddleLeft);
  earnedLabel->color = kInk;
  panel->gameObject().AddComponent<ResultSummary>()->earned = earnedLabel;
  const Vector2 home[6] = {{-260, 197.5f}, {-64, 267.5f}, {64, 267.5f},
                           {208, 240},     {319, 240},    {255, 148}};
  for (size_t i = 0; i < 6; ++i) {
    RectTransform* coin =
        Widget("Moneda " + std::to_string(i), coins->transform(), kCenter, home[i], {80, 80});
    AddImage(coin, "ui/coin")->raycastTarget = false;
    gm.animacionesCoins[i] = coin;
  }

  RectTransform* stars = Widget("Estrellas", p, kCenter, {0, 0}, {900, 620});
  gm.estrellas = &stars->gameObject();
  const Vector2 starAt[3] = {{-200, 105}, {0, 125}, {200, 105}};
  for (size_t i = 0; i < 3; ++i) {
    AddImage(Widget("Estrella vacia " + std::to_string(i), stars->transform(), kCenter, starAt[i],
                    {140, 140}),
             "ui/star_empty");
    RectTransform* star =
        Widget("Estrella " + std::to_string(i), stars->transform(), kCenter, starAt[i], {140, 140});
    AddImage(star, "ui/star_filled");
    star->transform().SetLocalScale({0, 0, 0});
    gm.start[i] = star;
  }
  stars->gameObject().SetActive(false);
  gm.textPuntuacion2 = Label("Puntos resultado", p, kCenter, {0, -35}, {600, 90}, 72, "0");
  gm.textPuntuacion2->color = kInk;
  panel->gameObject().SetActive(false);
}

void BuildActionButtons(CanvasGameManager& gm, Transform& canvas) {
  gm.botonActivables[0] = AddButton(Widget("Boton siguiente nivel", canvas, kBottomRight,
                                           {hud_layout::kBoton0HiddenX, 125}, {150, 150}),
                                    "ui/button_next", [] { G()->SiguienteNivel(); });
  // Restart comes in beside next level and continue, clear of the character bar, which is
  // still up when the win buttons come.
  RectTransform* restart = Widget("Boton reiniciar", canvas, kBottomRight,
                                  {-380, hud_layout::kBoton1HiddenY}, {150, 150});
  // Upright: between the narrower character bar and continue.
  PlaceUpright(*restart).At({-358, 0}).SlidesY();
  gm.botonActivables[1] = AddButton(restart, "ui/button_restart", [] { G()->Reiniciar(); });
  RectTransform* cont =
      Widget("Boton continuar", canvas, kBottomRight, hud_layout::kBoton2Parked, {150, 150});
  gm.botonActivables[2] = AddButton(cont, "ui/button_play", [] { G()->BotonSiguiente(); });
  cont->gameObject().SetActive(false);
  gm.botonActivables[3] = AddButton(
      Widget("Boton salir", canvas, kBottomLeft, {hud_layout::kBoton3HiddenX, 125}, {150, 150}),
      "ui/button_menu", [] {
        G()->AudiosUI(sound_ids::kBack);  // heard on over the scene change
        G()->Salir();
      });
}

// The lose panel: what happened in its header and its first line, what to do in the second.
void BuildLosePanel(CanvasGameManager& gm, Transform& canvas) {
  RectTransform* lose =
      Widget("Perdiste", canvas, kCenter, {0, hud_layout::kPerdisteHiddenY}, {800, 440});
  AddImage(lose, "ui/panel_lose");
  Transform& l = lose->transform();
  Outlined(Label("Titulo", l, kTop, {0, -57}, {740, 90}, 56, TextId::kLoseTitle), 4);
  Text* enemies = Label("Enemigos", l, kCenter, {0, 20}, {720, 70}, 48, std::string());
  enemies->color = kInk;
  lose->gameObject().AddComponent<LoseSummary>()->enemies = enemies;
  Text* advice = Label("Consejo", l, kCenter, {0, -95}, {720, 60}, 40, TextId::kLoseAdvice);
  advice->color = kInk;
  // Upright the canvas is drawn at another scale, where the glyphs come out a little wider.
  PlaceUpright(*advice->rectTransform(), {0, -95}, {760, 60});
  lose->gameObject().SetActive(false);
  gm.perdiste = &lose->gameObject();
}

// A round button of the pause panel with its name under it.
Button* PauseButton(const std::string& name, Transform& panel, float x, const char* sprite,
                    TextId caption, std::function<void()> onClick) {
  Button* b =
      AddButton(Widget(name, panel, kCenter, {x, -20}, {150, 150}), sprite, std::move(onClick));
  Label("Nombre", panel, kCenter, {x, -140}, {230, 60}, 40, caption)->color = kInk;
  return b;
}

void BuildPausePanel(CanvasGameManager& gm, Transform& canvas, BotonesAtras& atras) {
  RectTransform* pause = Widget("Pausa", canvas, kCenter, {0, 0}, {760, 560});
  AddImage(pause, "ui/panel_pause");
  Transform& p = pause->transform();
  // In the middle of the panel's 110-unit header.
  Outlined(Label("Titulo", p, kTop, {0, -57}, {600, 90}, 60, TextId::kPauseTitle), 4);
  atras.seguir =
      PauseButton("Seguir", p, -235, "ui/button_play", TextId::kResume, [] { G()->PauseSalir(); });
  PauseButton("Reiniciar", p, 0, "ui/button_restart", TextId::kRestart, [] { G()->Reiniciar(); });
  PauseButton("Salir", p, 235, "ui/button_menu", TextId::kMenu, [] {
    G()->AudiosUI(sound_ids::kBack);
    G()->Salir();
  });
  pause->gameObject().SetActive(false);
  gm.pause = &pause->gameObject();
}

// The shop: a row per power-up with its icon, name, what it does, the charges owned and its
// buy button with the price. Upright it is 1060 wide and 1200 high: each row puts the name and
// the charges over what the power-up does, the buy button at its right.
void BuildShop(CanvasGameManager& gm, Transform& canvas, const GameContent* content,
               BotonesAtras& atras) {
  RectTransform* shop = Widget("Tienda", canvas, kCenter, {0, 0}, {1300, 920});
  PlaceUpright(*shop, {0, 0}, {1060, 1200});
  AddImage(shop, "ui/panel_shop");
  Transform& s = shop->transform();
  // Upright the header is drawn 156 high (the picture's 120 of 920, stretched).
  Text* title = Outlined(Label("Titulo", s, kTop, {0, -60}, {560, 96}, 60, TextId::kShopTitle), 4);
  PlaceUpright(*title->rectTransform(), {0, -78}, {360, 96});
  // The balance in the coin pill, as on the result panel, at the header's left end.
  RectTransform* balance = Widget("Caja monedas", s, kTopLeft, {200, -60}, {300, 90});
  PlaceUpright(*balance, {200, -78}, {300, 90});
  AddImage(balance, "ui/coin_box");
  AddImage(Widget("Moneda", balance->transform(), kLeft, {45, 0}, {80, 80}), "ui/coin")
      ->raycastTarget = false;
  gm.coinsTextShop =
      Label("Monedas tienda", balance->transform(), kCenter, {30, 0}, {200, 76}, 48, "0");
  auto* charges = shop->gameObject().AddComponent<ShopCharges>();
  for (size_t i = 0; i < 5; ++i) {
    const int kind = static_cast<int>(i) + 1;
    const float y = 255.0f - 140.0f * static_cast<float>(i);
    const float yUp = 324.0f - 200.0f * static_cast<float>(i);
    const std::string icon = "ui/powerup_" + std::to_string(kind);
    RectTransform* picture =
        Widget("Icono " + std::to_string(kind), s, kCenter, {-550, y}, {112, 112});
    PlaceUpright(*picture, {-450, yUp}, {112, 112});
    AddImage(picture, icon.c_str());
    Text* name = Label("Nombre", s, kCenter, {-175, y + 26}, {640, 54}, 44, kNombresHabilidades[i],
                       TextAnchor::kMiddleLeft);
    name->color = kInk;
    PlaceUpright(*name->rectTransform(), {-180, yUp + 40}, {400, 54});
    Text* effect = Label("Efecto", s, kCenter, {-175, y - 26}, {640, 50}, 40,
                         kEfectosHabilidades[i], TextAnchor::kMiddleLeft);
    effect->color = kInkSoft;
    PlaceUpright(*effect->rectTransform(), {-70, yUp - 25}, {620, 50});
    charges->owned[i] =
        Label("Cargas", s, kCenter, {245, y}, {210, 60}, 40, "", TextAnchor::kMiddleRight);
    charges->owned[i]->color = kInk;
    PlaceUpright(*charges->owned[i]->rectTransform(), {130, yUp + 40}, {220, 54});
    RectTransform* buy =
        Widget("Comprar " + std::to_string(kind), s, kCenter, {490, y}, {240, 124});
    PlaceUpright(*buy, {390, yUp}, {240, 124});
    gm.botonesHabilidadesShop[i] =
        AddButton(buy, "ui/button_buy_rect", [kind] { G()->ComprarHabilidades(kind); });
    const int price = content && i < content->config.costosHabilidades.size()
                          ? content->config.costosHabilidades[i].costo
                          : 0;
    // Left of the coin drawn at the button's right end.
    Outlined(
        Label("Precio", buy->transform(), kCenter, {-36, 0}, {130, 70}, 48, std::to_string(price)));
    RectTransform* lock = Widget("Bloqueo", buy->transform(), kCenter, {0, 0}, {240, 124});
    AddImage(lock, "ui/lock_overlay")->raycastTarget = false;
    lock->gameObject().SetActive(false);
    gm.blockHabilShop[i] = &lock->gameObject();
  }
  RectTransform* close = Widget("Cerrar", s, kTopRight, {-40, -40}, {130, 130});
  // Upright the panel nearly fills the width: the close button keeps inside it.
  PlaceUpright(*close, {-75, -78}, {130, 130});
  atras.cerrarTienda = AddButton(close, "ui/button_close", [] {
    G()->AudiosUI(sound_ids::kBack);
    if (G()->shop) G()->shop->SetActive(false);
  });
  shop->gameObject().SetActive(false);
  gm.shop = &shop->gameObject();
}

// Over everything while the next level is brought in.
void BuildCurtain(Transform& canvas) {
  RectTransform* cover = Stretch("Cortina", canvas);
  auto* curtain = canvas.gameObject().AddComponent<LevelChangeCurtain>();
  curtain->image = AddImage(cover, nullptr, {kInk.r, kInk.g, kInk.b, 0});
  curtain->image->SetEnabled(false);
  curtain->label =
      Outlined(Label("Nivel", cover->transform(), kCenter, {0, 0}, {1200, 160}, 96, std::string()));
  PlaceUpright(*curtain->label->rectTransform(), {0, 0}, {1040, 160});
  curtain->label->color = {1, 1, 1, 0};
  curtain->label->SetEnabled(false);
}
}  // namespace

void BuildGameplayHud(CanvasGameManager& gm, Transform& canvas, const GameContent* content,
                      BotonesAtras& atras) {
  BuildCharacterBar(gm, canvas);
  BuildAbilityButtons(gm, canvas);
  BuildTopStrip(gm, canvas, atras);
  // The result and lose panels, and the shop, dim the level under them, but not the action
  // buttons that come with a win or a loss (drawn after them; the shop may still be open when
  // the level is won, and the buttons lie outside it).
  PanelVeil& endVeil = Veil("Velo resultado", canvas);
  BuildResultPanel(gm, canvas);
  BuildLosePanel(gm, canvas);
  endVeil.panels = {&gm.hudScore2->gameObject(), gm.perdiste};
  PanelVeil& shopVeil = Veil("Velo tienda", canvas);
  BuildShop(gm, canvas, content, atras);
  shopVeil.panels = {gm.shop};
  BuildActionButtons(gm, canvas);
  // The pause dims everything under it.
  PanelVeil& pauseVeil = Veil("Velo pausa", canvas);
  BuildPausePanel(gm, canvas, atras);
  pauseVeil.panels = {gm.pause};
  // Above the shop, whose buy buttons have hints too.
  HintToast& toast = BuildHintToast(canvas, kAvisoSobreElBorde, kAvisoSobreElBordeVertical);
  gameplay_hints::Add(gm, toast);
  BuildCurtain(canvas);
}
