#include "scenes/localized_label.h"

#include "content/texts.h"
#include "platform/ui/text.h"

void LocalizedLabel::Show(TextId id, std::string place0, std::string place1) {
  id_ = id;
  places_ = {std::move(place0), std::move(place1)};
  Write();
}

void LocalizedLabel::OnEnable() {
  if (shown_ != Texts::revision()) Write();
}

void LocalizedLabel::LateUpdate() {
  if (shown_ != Texts::revision()) Write();
}

void LocalizedLabel::Write() {
  shown_ = Texts::revision();
  if (!text || id_ == TextId::kCount) return;
  std::string next = Texts::Format(id_, {places_[0], places_[1]});
  if (next != text->text) text->text = std::move(next);
}
