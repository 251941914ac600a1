// The content loader's shared pieces: name resolution, index fields and top-level lists.
#include <functional>

#include "content/load_steps.h"

namespace content_load {

namespace {
// The name written at path, or nothing (an empty slot, or a name already reported).
std::optional<std::string> NameAt(JsonFile& file, const Json& value, const std::string& path) {
  // ReadName can give nothing in two ways: it fails, or it succeeds and leaves name unset. Callers
  // get the same nullopt for both, so they stop without adding a message.
  std::optional<std::string> name;
  if (!json_reader::ReadName(file, value, path, name)) return std::nullopt;
  return name;
}
}  // namespace

namespace {
// Resolves `name` through lookup (its reason, if any, in problem), counts it and remembers
// `use`, the first place a name that resolved is written.
template <class T, class Lookup>
const T* ResolveName(const std::string& name, NameUse use, const Lookup& lookup,
                     std::map<std::string, bool>& resolved,
                     std::vector<std::pair<const T*, NameUse>>& uses, std::string& problem) {
  const T* out = lookup ? lookup(name, problem) : nullptr;
  bool& seen = resolved[name];
  if (out != nullptr && !seen) {
    uses.push_back({out, std::move(use)});
    seen = true;
  }
  return out;
}

// Resolves the name at path through lookup and reports it when it cannot be given (with the
// lookup's reason, else "no <what> "name"").
template <class T, class Lookup>
void Resolve(JsonFile& file, const Json& value, const std::string& path, const Lookup& lookup,
             const char* what, std::map<std::string, bool>& resolved,
             std::vector<std::pair<const T*, NameUse>>& uses, const T*& out) {
  out = nullptr;
  std::optional<std::string> name = NameAt(file, value, path);
  if (!name) return;
  std::string problem;
  out = ResolveName(*name, {*name, file.name(), path}, lookup, resolved, uses, problem);
  if (out == nullptr)
    file.Error(path, problem.empty() ? std::string("no ") + what + " \"" + *name + "\"" : problem);
}
}  // namespace

// Sprites and clips share Resolve but have separate name maps and use lists, so one name written
// as both a sprite and a sound is recorded once in each.
void Refs::Sprite(JsonFile& file, const Json& value, const std::string& path,
                  const ::Sprite*& out) {
  Resolve(file, value, path, resolver_.sprite, "sprite", spriteNames_, result_.sprites, out);
}

void Refs::Clip(JsonFile& file, const Json& value, const std::string& path, const AudioClip*& out) {
  Resolve(file, value, path, resolver_.clip, "sound", clipNames_, result_.clips, out);
}

bool Refs::CodeSprite(const std::string& name, const std::string& file, std::string& problem) {
  return ResolveName(name, {name, file, ""}, resolver_.sprite, spriteNames_, result_.sprites,
                     problem) != nullptr;
}

bool Refs::CodeClip(const std::string& name, const std::string& file, std::string& problem) {
  return ResolveName(name, {name, file, ""}, resolver_.clip, clipNames_, result_.clips, problem) !=
         nullptr;
}

void Refs::Plantilla(JsonFile& file, const Json& value, const std::string& path,
                     const Template*& out) {
  // Does not go through Resolve: template names are neither counted nor recorded in result_, and
  // the message is always the one from NoTemplate.
  out = nullptr;
  std::optional<std::string> name = NameAt(file, value, path);
  if (!name) return;
  out = FindTemplate(*name);
  if (out == nullptr) file.Error(path, NoTemplate(*name));
}

std::optional<std::string> Refs::TemplateName(ObjectReader& o, const char* key, bool required) {
  const Json* v = o.Get(key, required);
  return v != nullptr ? NameAt(o.file(), *v, o.PathOf(key)) : std::nullopt;
}

const Template* Refs::FindTemplate(const std::string& name) const {
  // Without a template resolver every name gives null, which Plantilla reports like an unknown
  // one.
  return resolver_.plantilla ? resolver_.plantilla(name) : nullptr;
}

std::string Refs::NoTemplate(const std::string& name) {
  return "no template \"" + name + "\"";
}

void Refs::SpriteField(ObjectReader& o, const char* key, const ::Sprite*& out, bool required) {
  // When Get gives nothing, out is left as it was, so a default in the record survives. A field
  // that is there but bad ends up null, because Resolve clears it first.
  if (const Json* v = o.Get(key, required)) Sprite(o.file(), *v, o.PathOf(key), out);
}

void Refs::TemplateField(ObjectReader& o, const char* key, const Template*& out, bool required) {
  if (const Json* v = o.Get(key, required)) Plantilla(o.file(), *v, o.PathOf(key), out);
}

void Refs::SpriteList(ObjectReader& o, const char* key, size_t maxCount,
                      std::vector<const ::Sprite*>& out) {
  o.List(key, out, maxCount, [&](const Json& v, const std::string& p, const ::Sprite*& s) {
    Sprite(o.file(), v, p, s);
  });
}

void Refs::ClipList(ObjectReader& o, const char* key, size_t maxCount,
                    std::vector<const AudioClip*>& out) {
  o.List(key, out, maxCount, [&](const Json& v, const std::string& p, const AudioClip*& c) {
    Clip(o.file(), v, p, c);
  });
}

bool LoadContext::Open(JsonFile& file) {
  // Load runs first, as the argument; Accept then redirects the file's reports and judges the
  // result.
  return Accept(file, file.Load(dir + "/" + file.name()));
}

bool LoadContext::Accept(JsonFile& file, bool loaded) {
  // Has to come before ObjectAtTop, whose message about a wrong root must land in the shared list.
  file.ReportTo(errors());
  const bool ok = ObjectAtTop(file, loaded);
  if (!ok) result.unreadFiles.insert(file.name());
  return ok;
}

bool ObjectAtTop(JsonFile& file, bool loaded) {
  // The root is looked at only after a successful load.
  if (!loaded) return false;
  if (file.root().is_object()) return true;
  file.Error("", "expected an object at the top, found " + json_reader::Show(file.root()));
  return false;
}

void CheckIndex(JsonFile& file, const std::string& path, int32_t value, int first,
                std::optional<int> count, const char* what) {
  if (!count) return;
  // With first 0 and count 6, last is 5, so 9 is reported as outside 0..5. With first 1 and count
  // 3 the valid values are 1 to 3.
  int last = first + *count - 1;
  if (value >= first && value <= last) return;
  // A count of zero makes last one less than first, so no value passes, and the range would print
  // as 0..-1; hence the separate wording.
  std::string range =
      *count == 0 ? "none are defined" : std::to_string(first) + ".." + std::to_string(last);
  file.Error(path, std::to_string(value) + " is not " + what + " (" + range + ")");
}

void IndexField(ObjectReader& o, const char* key, int32_t& out, int first, std::optional<int> count,
                const char* what) {
  const Json* v = o.Get(key);
  // The range is checked only after a successful read, so a malformed value does not get a second
  // message. An integer out of range is reported but stays in out.
  if (v && json_reader::ReadInt(o.file(), *v, o.PathOf(key), out))
    CheckIndex(o.file(), o.PathOf(key), out, first, count, what);
}

bool IsList(ObjectReader& o, const char* key, size_t maxCount) {
  const Json* v = o.Get(key, false);
  return v != nullptr && v->is_array() && v->size() <= maxCount;
}

bool ReadTopList(JsonFile& file, const char* key, size_t maxCount,
                 const std::function<void(ObjectReader&)>& element) {
  // The empty path makes the file's root the base, so messages name the key directly.
  ObjectReader top(file, file.root(), "");
  const Json* list = top.ListValue(key, maxCount);
  if (list == nullptr) return false;
  for (size_t i = 0; i < list->size(); ++i) {
    ObjectReader o(file, (*list)[i], json_reader::Index(key, i));
    // An entry that is not valid is passed over without calling element, and the list still counts
    // as read.
    if (o.valid()) element(o);
  }
  return true;
}

}  // namespace content_load
