// Small builders for authored widget trees: a scene lays out its screens with these the way an
// editor would place rectangles, images, labels and buttons.
#pragma once

#include <functional>
#include <string>

#include "content/text_table.h"
#include "platform/core/math.h"
#include "platform/ui/text.h"

class Button;
class Image;
class LocalizedLabel;
class RectTransform;
class Transform;

namespace scene_widgets {

inline constexpr Vector2 kCenter{0.5f, 0.5f};
inline constexpr Vector2 kTop{0.5f, 1}, kTopRight{1, 1}, kTopLeft{0, 1};
inline constexpr Vector2 kBottom{0.5f, 0}, kBottomRight{1, 0}, kBottomLeft{0, 0};
inline constexpr Vector2 kLeft{0, 0.5f}, kRight{1, 0.5f};

// The ink of the art's outlines: text on light panels, and the outline of text over pictures.
inline constexpr Color kInk{0.17f, 0.11f, 0.2f, 1};
// Ink lightened for a second line under a first (still far darker than the cream panels).
inline constexpr Color kInkSoft{0.33f, 0.26f, 0.36f, 1};

// A widget under parent: both anchors at `anchor`, its pivot at `pos` from there, `size`
// canvas units.
RectTransform* Widget(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                      Vector2 size, Vector2 pivot = kCenter);
// A widget stretched over its whole parent.
RectTransform* Stretch(const std::string& name, Transform& parent);
// An image of the named sprite (a plain rectangle of `color` for nullptr) on the widget.
Image* AddImage(RectTransform* rect, const char* sprite, Color color = Color::white());
// A text label in a new widget.
Text* Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
            int fontSize, const std::string& text, TextAnchor align = TextAnchor::kMiddleCenter);
// A text label in a new widget showing text `id` in the language in use (and following it).
Text* Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
            int fontSize, TextId id, TextAnchor align = TextAnchor::kMiddleCenter);
// The label's LocalizedLabel (added on first use), to show another text or other values.
LocalizedLabel& Localized(Text& label);
// Gives the label an outline of `width` canvas units in ink, so it reads on any picture.
Text* Outlined(Text* label, int width = 3);
// An image and a button on the widget; onClick (if any) is its first click action.
Button* AddButton(RectTransform* rect, const char* sprite, std::function<void()> onClick);

}  // namespace scene_widgets
