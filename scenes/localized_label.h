// LocalizedLabel: keeps a text label showing one shown text in the language in use, with its
// places filled in. It writes the label when the language or the filled-in values change, and
// otherwise costs one comparison a frame.
#pragma once

#include <array>
#include <string>

#include "content/text_table.h"
#include "platform/scene/component.h"

class Text;

class LocalizedLabel : public Component {
 public:
  Text* text = nullptr;

  // Shows text `id` with these values in its places ({0}, {1}), now and from now on.
  void Show(TextId id, std::string place0 = {}, std::string place1 = {});
  TextId id() const { return id_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Write();

  TextId id_ = TextId::kCount;
  std::array<std::string, 2> places_;
  uint32_t shown_ = 0;  // Texts::revision() last written
};
