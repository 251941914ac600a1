// Name and path lookup over the world's objects.
#include "scripted_play/object_lookup.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {
// Whether `names` (outermost first, the object's own name last) fits the object's ancestry.
bool Matches(const GameObject& object, const std::vector<std::string_view>& names) {
  if (object.name() != names.back()) return false;
  size_t want = names.size() - 1;  // names still to find above, innermost first
  for (Transform* t = object.transform().parent(); t != nullptr && want > 0; t = t->parent())
    if (t->gameObject().name() == names[want - 1]) --want;
  return want == 0;
}
}  // namespace

std::vector<GameObject*> FindObjectsByPath(std::string_view path) {
  std::vector<std::string_view> names;
  for (size_t start = 0;;) {
    const size_t slash = path.find('/', start);
    names.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::vector<GameObject*> found;
  for (const auto& object : World::Get().objects())
    if (!object->IsDestroyed() && Matches(*object, names)) found.push_back(object.get());
  return found;
}
