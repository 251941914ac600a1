// Widget builders shared by the scenes.
#include "scenes/scene_widgets.h"

#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/localized_label.h"

namespace scene_widgets {

// Widget and the parent passed in are the base for Stretch and Label, which both make their object
// here. Both anchors get the same point, so sizeDelta is the widget's whole size and
// anchoredPosition runs from that point to the pivot.
RectTransform* Widget(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                      Vector2 size, Vector2 pivot) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->pivot = pivot;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

RectTransform* Stretch(const std::string& name, Transform& parent) {
  // Offset and size are zero, so once the anchors sit on the parent's two corners the rectangle
  // matches the parent with no margin.
  RectTransform* rt = Widget(name, parent, kCenter, {0, 0}, {0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  return rt;
}

Image* AddImage(RectTransform* rect, const char* sprite, Color color) {
  auto* image = rect->gameObject().AddComponent<Image>();
  image->sprite = sprite ? Sprites::Get(sprite) : nullptr;
  image->color = color;
  return image;
}

Text* Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
            int fontSize, const std::string& text, TextAnchor align) {
  // The default centre pivot is kept, so pos places the middle of the label's box; align only
  // moves the text inside it.
  RectTransform* rt = Widget(name, parent, anchor, pos, size);
  auto* label = rt->gameObject().AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = align;
  return label;
}

Text* Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
            int fontSize, TextId id, TextAnchor align) {
  Text* label = Label(name, parent, anchor, pos, size, fontSize, std::string(), align);
  Localized(*label).Show(id);
  return label;
}

LocalizedLabel& Localized(Text& label) {
  auto* l = label.gameObject().GetComponent<LocalizedLabel>();
  if (!l) {
    l = label.gameObject().AddComponent<LocalizedLabel>();
    l->text = &label;
  }
  return *l;
}

Text* Outlined(Text* label, int width) {
  label->outlineWidth = width;
  label->outlineColor = kInk;
  return label;
}

Button* AddButton(RectTransform* rect, const char* sprite, std::function<void()> onClick) {
  AddImage(rect, sprite);
  auto* button = rect->gameObject().AddComponent<Button>();
  // An empty std::function throws when called, so it is not added; the button still works for
  // listeners added later.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace scene_widgets
