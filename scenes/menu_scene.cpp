// Menu scene as code: what an editor would hold as the authored menu.
//
// Canvas reference 1920x1080, expanded so the whole reference is on screen at any shape (a
// wider or taller screen adds canvas on that side); RelacionAspecto still logs the shape and
// sets the match weight, which an expanding scaler does not use. Titles and labels over
// pictures have an ink outline.
// Screens (one shown at a time, all full-canvas):
//   Principal  title (top, slides down to -110), main button (pulses), volume button (right
//              edge, slides in to x -86), quit button (bottom left, slides in to (115, 115))
//   Mundos     nine world cards 3 x 3; a card is dimmed with its lock and threshold until the
//              world opens, then shows its stars "n/126"
//   Niveles    the 42 level buttons of the chosen world, 7 x 6
//   Ajustes    music and effects sliders (-60 muted .. 0 dB) with their icons
// Always on top of the screens: coin count and the reward button (top left). Above every
// canvas: the rewarded-video overlay.
#include "scenes/menu_scene.h"
#include "play_shared/sound_ids.h"

#include <functional>
#include <string>

#include "content/game_content.h"
#include "content/sequence_names.h"
#include "content/texts.h"
#include "menu/language_choice.h"
#include "menu/level_manager.h"
#include "menu/relacion_aspecto.h"
#include "menu/scroller.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/build_target.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_copy.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/back_key.h"
#include "scenes/corner_kept_free.h"
#include "scenes/dimmed_hint.h"
#include "scenes/hint_toast.h"
#include "scenes/level_label.h"
#include "scenes/localized_label.h"
#include "scenes/reward_overlay.h"
#include "scenes/scene_widgets.h"
#include "scenes/upright_layout.h"
#include "services/ads.h"

namespace {
using namespace scene_widgets;

using sound_ids::kBack;
using sound_ids::kClick;
constexpr float kVolumenMaximo = 0.0f;  // dB
// The toast sits this far over the foot of the canvas, clear of the level pages' buttons.
constexpr float kAvisoSobreElBorde = 110;

// The four screens; a button switches from one to another. The question before quitting
// shows over the title page.
struct Pantallas {
  GameObject* principal = nullptr;
  GameObject* mundos = nullptr;
  GameObject* niveles = nullptr;
  GameObject* ajustes = nullptr;
  GameObject* preguntaSalir = nullptr;
  Text* tituloNiveles = nullptr;
};

// Holds the screens on the canvas object, so the buttons under it can reach them.
class PantallasMenu : public Component {
 public:
  Pantallas pantallas;
};

void Mostrar(const Pantallas& p, GameObject* shown) {
  for (GameObject* s : {p.principal, p.mundos, p.niveles, p.ajustes})
    if (s) s->SetActive(s == shown);
}

// --- World: camera, scrolling background, music, services ---------------------------------

void BuildWorld(LevelManager& lm, const GameContent* content) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 18;  // a 40-unit-high background, trimmed top and bottom
  camera->backgroundColor = {0.55f, 0.80f, 0.95f, 1};

  const Sprite* first = content && !content->config.fondos.empty()
                            ? content->config.fondos[0]
                            : Sprites::Get("backgrounds/world1");
  GameObject* fondo = GameObject::Create("Fondo");
  auto* tile1 = fondo->AddComponent<SpriteRenderer>();
  tile1->sprite = first;
  tile1->sortingOrder = -100;
  auto* scroller = fondo->AddComponent<Scroller>();
  scroller->scrollSpeed = 1.5f;
  scroller->tileSize = first && first->width > 0 ? first->worldSize().x : 80.0f;
  // The second tile trails the first by one tile, so the slide to the right never shows a gap.
  GameObject* fondo2 = GameObject::Create("Fondo 2");
  fondo2->transform().SetParent(&fondo->transform(), false);
  fondo2->transform().SetLocalPosition({-scroller->tileSize, 0, 0});
  auto* tile2 = fondo2->AddComponent<SpriteRenderer>();
  tile2->sprite = first;
  tile2->sortingOrder = -100;
  scroller->fondo2 = tile2;
  // A third tile leads the first, for screens wider than two tiles minus the slide (above 2.2:1).
  GameObject* fondo3 = GameObject::Create("Fondo 3");
  fondo3->transform().SetParent(&fondo->transform(), false);
  fondo3->transform().SetLocalPosition({scroller->tileSize, 0, 0});
  auto* tile3 = fondo3->AddComponent<SpriteRenderer>();
  tile3->sprite = first;
  tile3->sortingOrder = -100;
  fondo3->AddComponent<SpriteCopy>()->source = tile1;
  lm.scroller = tile1;

  GameObject* musica = GameObject::Create("Musica");
  auto* music = musica->AddComponent<AudioSource>();
  music->clip = AudioClips::Get("music/menu");
  music->loop = true;
  music->playOnAwake = true;
  music->group = MixerGroup::kMusic;
  music->fadeIn = Audio::kSceneFadeInSeconds;
}

// --- Screens -------------------------------------------------------------------------------

// The title page; returns its quit button.
Button* BuildPrincipal(LevelManager& lm, Transform& canvas, Pantallas& p) {
  RectTransform* screen = Stretch("Principal", canvas);
  p.principal = &screen->gameObject();
  // Its controls keep off the bottom-right corner: a browser's page has its fullscreen
  // control there while this page is up.
  if (kBrowserBuild) p.principal->AddComponent<CornerKeptFree>();
  Transform& s = screen->transform();

  RectTransform* titulo = Widget("Titulo", s, kTop, {0, 400}, {1050, 298}, {0.5f, 1});
  AddImage(titulo, "ui/logo")->raycastTarget = false;
  lm.titulo = titulo;

  RectTransform* jugar = Widget("Boton principal", s, kCenter, {0, -150}, {240, 240});
  AddButton(jugar, "ui/button_play", [&lm, p = &p] {
    lm.SonidoAtrasYSonidoClick(kClick);
    Mostrar(*p, p->mundos);
  });
  lm.botonPrincipal = jugar;

  // Pivot right of centre: slid in to x -86 it keeps 26 units off the right edge.
  RectTransform* sonido =
      Widget("Boton musica y sonido", s, kRight, {160, 0}, {150, 150}, {0.6f, 0.5f});
  AddButton(sonido, "ui/icon_sound_on", [&lm, p = &p] {
    lm.SonidoAtrasYSonidoClick(kClick);
    Mostrar(*p, p->ajustes);
  });
  lm.musicaYsonido = sonido;

  RectTransform* salir = Widget("Boton salir", s, kBottomLeft, {-160, 115}, {150, 150});
  // Quitting is asked first; the question's yes quits (BotoneSalir).
  Button* boton = AddButton(salir, "ui/button_close", [&lm, p = &p] {
    lm.SonidoAtrasYSonidoClick(kClick);
    if (p->preguntaSalir) p->preguntaSalir->SetActive(true);
  });
  lm.salir = salir;
  return boton;
}

// The world page; returns its back button.
Button* BuildMundos(LevelManager& lm, Transform& canvas, Pantallas& p) {
  RectTransform* screen = Stretch("Mundos", canvas);
  p.mundos = &screen->gameObject();
  Transform& s = screen->transform();
  Text* titulo =
      Outlined(Label("Titulo", s, kTop, {0, -70}, {900, 100}, 72, TextId::kWorldsTitle), 4);
  // Upright, under the coins and the reward button rather than beside them.
  PlaceUpright(*titulo->rectTransform(), {0, -220}, {900, 100});

  for (int k = 0; k < LevelManager::kMundos; ++k) {
    const auto i = static_cast<size_t>(k);
    const float x = -400.0f + 400.0f * static_cast<float>(k % 3);
    const float y = 250.0f - 270.0f * static_cast<float>(k / 3);
    const std::string n = std::to_string(k + 1);
    RectTransform* card = Widget("Mundo " + n, s, kCenter, {x, y - 20}, {360, 240});
    // Upright: two columns of five rows, the last card in the middle.
    const float uprightX = k == LevelManager::kMundos - 1 ? 0 : (k % 2 == 0 ? -200.0f : 200.0f);
    PlaceUpright(*card, {uprightX, 560.0f - 290.0f * static_cast<float>(k / 2)}, {360, 240});
    const std::string sprite = "ui/world_card_" + n;
    Button* button = AddButton(card, sprite.c_str(), [&lm, p = &p, k, n] {
      lm.SonidoAtrasYSonidoClick(kClick);
      lm.BotonMisiones(LevelManager::kNivelesPorMundo * k);
      lm.Botones();
      lm.MenuMisiones(k + 1);
      if (p->tituloNiveles) Localized(*p->tituloNiveles).Show(TextId::kWorldName, n);
      Mostrar(*p, p->niveles);
    });
    button->SetInteractable(false);  // until its stars are counted
    // A locked card stays opaque, only greyed: the lock and its threshold say the rest.
    button->disabledColor = {0.62f, 0.62f, 0.68f, 1};
    lm.blockButton[i] = button;
    Transform& c = card->transform();
    Text* nombre = Outlined(Label("Nombre", c, kTop, {0, -32}, {340, 56}, 40, std::string()));
    Localized(*nombre).Show(TextId::kWorldName, n);

    RectTransform* locked = Widget("Bloqueado", c, kCenter, {0, 0}, {360, 240});
    AddImage(Widget("Candado", locked->transform(), kCenter, {0, -10}, {110, 110}),
             "ui/lock_overlay")
        ->raycastTarget = false;
    Outlined(Label("Requisito", locked->transform(), kBottom, {0, 32}, {340, 52}, 40,
                   "\xE2\x98\x85 " + std::to_string(LevelManager::kEstrellasPorMundoAbierto * k)));
    lm.starts[i] = &locked->gameObject();

    // Right of the card's own number badge (its bottom-left corner).
    RectTransform* open = Widget("Estrellas", c, kBottom, {40, 36}, {260, 60});
    // A dark plate under the count, so it reads on every card's picture.
    AddImage(open, "ui/coin_box")->raycastTarget = false;
    AddImage(Widget("Estrella", open->transform(), kCenter, {-80, 0}, {56, 56}), "ui/star_filled")
        ->raycastTarget = false;
    lm.cantidadStars[i] =
        Outlined(Label("Cantidad", open->transform(), kCenter, {30, 0}, {200, 56}, 40,
                       "0/" + std::to_string(LevelManager::kEstrellasPorMundo)));
    open->gameObject().SetActive(false);
    lm.startsText[i] = &open->gameObject();
  }

  return AddButton(Widget("Atras", s, kBottomLeft, {115, 115}, {150, 150}), "ui/button_menu",
                   [&lm, p = &p] {
                     lm.SonidoAtrasYSonidoClick(kBack);
                     Mostrar(*p, p->principal);
                   });
}

// A world's level page; returns its back button.
Button* BuildNiveles(LevelManager& lm, Transform& canvas, Pantallas& p) {
  RectTransform* screen = Stretch("Niveles", canvas);
  p.niveles = &screen->gameObject();
  Transform& s = screen->transform();
  p.tituloNiveles = Outlined(Label("Titulo", s, kTop, {0, -65}, {900, 100}, 64, std::string()), 4);
  PlaceUpright(*p.tituloNiveles->rectTransform(), {0, -220}, {900, 100});
  Localized(*p.tituloNiveles).Show(TextId::kWorldName, "1");

  constexpr int kColumnas = 7;
  lm.botones.reserve(LevelManager::kNivelesPorMundo);
  for (int i = 0; i < LevelManager::kNivelesPorMundo; ++i) {
    const float x = -480.0f + 160.0f * static_cast<float>(i % kColumnas);
    const float y = 280.0f - 135.0f * static_cast<float>(i / kColumnas);
    RectTransform* b =
        Widget("Nivel " + std::to_string(i + 1), s, kCenter, {x, y - 30}, {125, 125});
    // Upright: six columns of seven rows.
    PlaceUpright(
        *b,
        {-412.5f + 165.0f * static_cast<float>(i % 6), 500.0f - 165.0f * static_cast<float>(i / 6)},
        {125, 125});
    // The click sound comes first; LevelManager adds the level start on the first page shown.
    Button* button = AddButton(b, "ui/level_locked", [&lm] { lm.SonidoAtrasYSonidoClick(kClick); });
    button->disabledColor = Color::white();  // the locked face already says it
    button->SetInteractable(false);
    Text* label = Label("Numero", b->transform(), kCenter, {0, 8}, {120, 70}, 44, "");
    label->color = kInk;
    lm.botones.push_back(&b->gameObject());
  }

  return AddButton(Widget("Atras", s, kBottomLeft, {115, 115}, {150, 150}), "ui/button_menu",
                   [&lm, p = &p] {
                     lm.SonidoAtrasYSonidoClick(kBack);
                     Mostrar(*p, p->mundos);
                   });
}

// A volume slider from -60 dB (muted) to 0 dB with its speaker icon, which mutes and unmutes
// the group (onIcon) and is labelled with the group's name.
Slider* VolumeRow(const std::string& name, Transform& parent, float y, const Sprite* icon,
                  Image** iconOut, TextId caption, std::function<void()> onIcon) {
  RectTransform* speaker = Widget("Icono " + name, parent, kCenter, {-380, y}, {130, 130});
  Button* mute = AddButton(speaker, nullptr, std::move(onIcon));
  *iconOut = speaker->gameObject().GetComponent<Image>();
  (*iconOut)->sprite = icon;
  mute->disabledColor = Color::white();
  Label("Nombre", parent, kCenter, {-175, y}, {250, 60}, 40, caption, TextAnchor::kMiddleLeft)
      ->color = kInk;
  // The drag area is as tall as a finger; the track drawn in it stays thin.
  RectTransform* area = Widget("Slider " + name, parent, kCenter, {210, y}, {440, 130});
  RectTransform* track = Stretch("Pista", area->transform());
  track->SetAnchors({0, 0.5f}, {1, 0.5f});
  track->sizeDelta = {0, 36};
  AddImage(track, "ui/slider_track")->raycastTarget = false;
  RectTransform* fill = Widget("Relleno", track->transform(), kCenter, {0, 0}, {0, 0});
  fill->SetAnchors({0, 0}, {1, 1});
  AddImage(fill, "ui/slider_fill")->raycastTarget = false;
  AddImage(area, nullptr, {1, 1, 1, 0});  // catches the drag over the whole area
  RectTransform* handle = Widget("Tirador", track->transform(), kCenter, {0, 0}, {80, 80});
  AddImage(handle, "ui/slider_handle");
  auto* slider = area->gameObject().AddComponent<Slider>();
  slider->minValue = LevelManager::kVolumenSilencio;
  slider->maxValue = kVolumenMaximo;
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->SetValueWithoutNotify(kVolumenMaximo);
  return slider;
}

// The settings: the two volumes and the language; returns their close button.
Button* BuildAjustes(LevelManager& lm, Transform& canvas, Pantallas& p) {
  RectTransform* screen = Stretch("Ajustes", canvas);
  p.ajustes = &screen->gameObject();
  RectTransform* panel = Widget("Panel", screen->transform(), kCenter, {0, 0}, {1000, 760});
  AddImage(panel, "ui/panel_plain");
  Transform& s = panel->transform();
  Label("Titulo", s, kTop, {0, -80}, {700, 90}, 60, TextId::kSettingsTitle)->color = kInk;
  // The icons start as "on", from the same list the volume handlers pick from.
  auto icon = [&lm](size_t i, const char* fallback) {
    const FondosSo* list = lm.spritesSonidos;
    return list && i < list->fondos.size() ? list->fondos[i] : Sprites::Get(fallback);
  };
  lm.sliderMusica = VolumeRow("musica", s, 140, icon(0, "ui/icon_music_on"), &lm.imageMusica,
                              TextId::kMusic, [&lm] { lm.ToggleMusicMute(); });
  lm.sliderSonidos = VolumeRow("sonidos", s, -20, icon(2, "ui/icon_sound_on"), &lm.imageSonido,
                               TextId::kEffects, [&lm] { lm.ToggleEffectsMute(); });
  lm.sliderMusica->onValueChanged.AddListener([&lm](float) { lm.ActivadorMusica(); });
  lm.sliderSonidos->onValueChanged.AddListener([&lm](float) { lm.ActivadorSonidoEfectos(); });

  // The language: a tap moves to the next one, named in its own words.
  Label("Idioma", s, kCenter, {-265, -200}, {360, 70}, 44, TextId::kLanguageLabel,
        TextAnchor::kMiddleLeft)
      ->color = kInk;
  RectTransform* idioma = Widget("Boton idioma", s, kCenter, {210, -200}, {420, 130});
  AddButton(idioma, "ui/button_rect_blue", [&lm] {
    lm.SonidoAtrasYSonidoClick(kClick);
    ChooseLanguage(NextLanguage(Texts::language()));
  });
  Outlined(
      Label("Texto", idioma->transform(), kCenter, {0, 0}, {380, 90}, 48, TextId::kLanguageName));

  return AddButton(Widget("Cerrar", s, kTopRight, {-40, -40}, {130, 130}), "ui/button_close",
                   [&lm, p = &p] {
                     lm.SonidoAtrasYSonidoClick(kBack);
                     Mostrar(*p, p->principal);
                   });
}

// The question before quitting, over everything else on the canvas; returns its "No".
Button* BuildPreguntaSalir(LevelManager& lm, Transform& canvas, Pantallas& p) {
  RectTransform* fondo = Stretch("Pregunta salir", canvas);
  AddImage(fondo, nullptr, {0.08f, 0.05f, 0.12f, 0.6f});  // takes every click below it
  p.preguntaSalir = &fondo->gameObject();
  RectTransform* panel = Widget("Panel", fondo->transform(), kCenter, {0, 0}, {800, 420});
  AddImage(panel, "ui/panel_plain");
  Transform& s = panel->transform();
  Label("Titulo", s, kTop, {0, -100}, {700, 90}, 56, TextId::kQuitQuestion)->color = kInk;
  RectTransform* si = Widget("Si", s, kCenter, {-170, -60}, {260, 124});
  AddButton(si, "ui/button_rect_green", [&lm] { lm.BotoneSalir(); });
  Outlined(Label("Texto", si->transform(), kCenter, {0, 0}, {220, 80}, 48, TextId::kYes));
  RectTransform* no = Widget("No", s, kCenter, {170, -60}, {260, 124});
  Button* boton = AddButton(no, "ui/button_rect_blue", [&lm, p = &p] {
    lm.SonidoAtrasYSonidoClick(kBack);
    p->preguntaSalir->SetActive(false);
  });
  Outlined(Label("Texto", no->transform(), kCenter, {0, 0}, {220, 80}, 48, TextId::kNo));
  fondo->gameObject().SetActive(false);
  return boton;
}

void BuildMonedas(LevelManager& lm, Transform& canvas) {
  RectTransform* box = Widget("Monedas", canvas, kTopLeft, {200, -75}, {320, 96});
  AddImage(box, "ui/coin_box");
  AddImage(Widget("Moneda", box->transform(), kLeft, {48, 0}, {96, 96}), "ui/coin")->raycastTarget =
      false;
  lm.coinsText = Label("Cantidad", box->transform(), kCenter, {45, 0}, {200, 80}, 44, "0");
  AddButton(Widget("Boton video", canvas, kTopLeft, {450, -88}, {136, 136}), "ui/button_reward",
            [&lm] {
              lm.SonidoAtrasYSonidoClick(kClick);
              lm.BotonReward();
            });
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1920, 1080};
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::kExpand;
  // An upright screen is laid out 1080 wide, so nothing shrinks to a 1920-wide page's width.
  ScaleUpright(*scaler);
  go->AddComponent<RelacionAspecto>()->activarMenu = true;
  return go;
}

// The rewarded video's cover; returns its close control.
Button* BuildRewardOverlay() {
  GameObject* canvas = MakeCanvas("Canvas anuncio", 100);
  auto* overlay = canvas->AddComponent<RewardOverlay>();
  RectTransform* panel = Stretch("Anuncio", canvas->transform());
  AddImage(panel, nullptr, {0.08f, 0.05f, 0.12f, 1});  // takes every click below it
  Transform& s = panel->transform();
  AddImage(Widget("Logo", s, kCenter, {0, 170}, {900, 255}), "ui/logo")->raycastTarget = false;
  Localized(*Label("Texto", s, kCenter, {0, -40}, {1000, 80}, 48, std::string()))
      .Show(TextId::kRewardVideo, std::to_string(Ads::kCoinsReward));
  overlay->cuentaAtras = Label("Cuenta atras", s, kCenter, {0, -170}, {300, 140}, 110, "");
  Button* cerrar = AddButton(Widget("Cerrar", s, kTopRight, {-80, -80}, {130, 130}),
                             "ui/button_close", [overlay] { overlay->Cerrar(); });
  panel->gameObject().SetActive(false);
  overlay->panel = &panel->gameObject();
  return cerrar;
}
}  // namespace

void BuildMenuScene() {
  const GameContent* content = Content::Get();

  GameObject* services = GameObject::Create("Ads");
  auto* ads = services->AddComponent<Ads>();
  ads->audiosSoTextos = content ? &content->config : nullptr;

  GameObject* menu = GameObject::Create("LevelManager");
  menu->SetTag("Menu");
  auto* lm = menu->AddComponent<LevelManager>();
  lm->audioSource = menu->AddComponent<AudioSource>();
  if (content) {
    lm->contenedorInformacion = &content->config;
    lm->niveles = &content->container;
    lm->spritesSonidos = content->Secuencia(std::string(sequence_names::kIconosVolumen));
  }
  BuildWorld(*lm, content);

  GameObject* canvas = MakeCanvas("Canvas", 0);
  Pantallas& pantallas = canvas->AddComponent<PantallasMenu>()->pantallas;
  Transform& c = canvas->transform();
  Button* salir = BuildPrincipal(*lm, c, pantallas);
  Button* atrasMundos = BuildMundos(*lm, c, pantallas);
  Button* atrasNiveles = BuildNiveles(*lm, c, pantallas);
  Button* cerrarAjustes = BuildAjustes(*lm, c, pantallas);
  BuildMonedas(*lm, c);
  Button* no = BuildPreguntaSalir(*lm, c, pantallas);
  // A level whose file cannot be played is told on a toast at the foot of the page.
  HintToast& aviso = BuildHintToast(c, kAvisoSobreElBorde, kAvisoSobreElBorde);
  lm->onLevelRefused = [&aviso](int32_t nivel) {
    aviso.Show(TextId::kLevelUnplayable, EtiquetaNivel::WorldAndPlace(nivel));
  };
  // A locked world or level says on the same toast what opens it.
  for (size_t k = 0; k < lm->blockButton.size(); ++k)
    if (Button* card = lm->blockButton[k])
      AddDimmedHint(*card, aviso, [k] {
        return Hint{TextId::kHintWorldLocked,
                    std::to_string(LevelManager::kEstrellasPorMundoAbierto * static_cast<int>(k))};
      });
  for (GameObject* nivel : lm->botones)
    if (Button* boton = nivel ? nivel->GetComponent<Button>() : nullptr)
      AddDimmedHint(*boton, aviso, [] { return Hint{TextId::kHintLevelLocked, {}}; });
  Mostrar(pantallas, pantallas.principal);
  Button* cerrarVideo = BuildRewardOverlay();
  // Back one page; on the title page, ask to quit. Only the one a click would reach acts.
  canvas->AddComponent<BackKey>()->buttons = {cerrarVideo,  no,          cerrarAjustes,
                                              atrasNiveles, atrasMundos, salir};
}
