// Internal to the content loader: the state its steps share and the steps themselves, one per
// data asset as the game names it. LoadContent runs them in the order below, since later files
// refer to the lists of earlier ones.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "content/content_loader.h"
#include "platform/formats/json_reader.h"

namespace content_load {

using json_reader::Json;
using json_reader::JsonFile;
using json_reader::ObjectReader;

// Resolves names through the resolver, reports the ones it cannot give and remembers where
// each resolved one was first written.
class Refs {
 public:
  Refs(const ContentResolver& resolver, LoadResult& result)
      : resolver_(resolver), result_(result) {}

  void Sprite(JsonFile& file, const Json& value, const std::string& path, const ::Sprite*& out);
  void Clip(JsonFile& file, const Json& value, const std::string& path, const AudioClip*& out);
  void Plantilla(JsonFile& file, const Json& value, const std::string& path, const Template*& out);
  // A template field split for files read off the main thread: there the name at key is read
  // (nothing when the field is absent, an empty slot or a name already reported); the lookup,
  // FindTemplate, waits for the main thread, and NoTemplate is its message when it gives none.
  static std::optional<std::string> TemplateName(ObjectReader& o, const char* key, bool required);
  const Template* FindTemplate(const std::string& name) const;
  static std::string NoTemplate(const std::string& name);
  // The resolver's template lookup, for level files read after loading.
  std::function<const Template*(const std::string&)> TemplateLookup() const {
    return resolver_.plantilla;
  }

  // Field and list forms.
  void SpriteField(ObjectReader& o, const char* key, const ::Sprite*& out, bool required = true);
  void TemplateField(ObjectReader& o, const char* key, const Template*& out, bool required = true);
  void SpriteList(ObjectReader& o, const char* key, size_t maxCount,
                  std::vector<const ::Sprite*>& out);
  // A picture or sound the code asks for by name, written in no file: resolved, counted and
  // remembered as the content's are (`file`, the asset's path, stands for where it is
  // written). False, with the lookup's reason ("" when it gives none), when it cannot be had.
  bool CodeSprite(const std::string& name, const std::string& file, std::string& problem);
  bool CodeClip(const std::string& name, const std::string& file, std::string& problem);
  // The font lookup; unset when fonts are not checked.
  const std::function<std::string(const std::string&)>& FontLookup() const {
    return resolver_.font;
  }
  void ClipList(ObjectReader& o, const char* key, size_t maxCount,
                std::vector<const AudioClip*>& out);

  int spriteCount() const { return static_cast<int>(spriteNames_.size()); }
  int clipCount() const { return static_cast<int>(clipNames_.size()); }

 private:
  const ContentResolver& resolver_;
  LoadResult& result_;
  std::map<std::string, bool> spriteNames_, clipNames_;  // name -> resolved
};

// Counts of the lists that indices point into; unset while the list failed to load, so a
// broken list does not also flag every index into it.
struct Counts {
  std::optional<int> efectos, bloques, enemigos, objectos, suelos;
};

// What reading a level file needs of the files read before it. LoadContent keeps one in the
// content when it leaves the levels to be read as they are opened.
struct LevelSource {
  std::string dir;  // the data folder
  Counts counts;
  std::function<const Template*(const std::string&)> plantilla;
  std::set<std::string> unreadFiles;  // files before the levels that could not be used
  // Each level's problems once its file has been read (none: its slot is set).
  std::vector<std::optional<std::vector<std::string>>> opened;
};

struct LoadContext {
  LoadContext(std::string dataDir, const ContentResolver& resolver, LoadResult& into)
      : dir(std::move(dataDir)), refs(resolver, into), result(into), c(*into.content) {}

  std::vector<std::string>& errors() { return result.errors; }
  // Opens <dir>/<file name>; the root must be an object. A file that cannot be used at all is
  // remembered, so the rules across files do not pile consequences on top of its message.
  bool Open(JsonFile& file);
  // The same for a file loaded apart (loaded: what its Load said): its problems join the
  // shared list here.
  bool Accept(JsonFile& file, bool loaded);

  std::string dir;
  Refs refs;
  LoadResult& result;
  GameContent& c;
  Counts counts;
};

// True when the file was loaded (loaded: what its Load said) and holds an object at the top;
// otherwise false, and a loaded file gets the message. Touches nothing but the file.
bool ObjectAtTop(JsonFile& file, bool loaded);
// "9 is not a block kind (0..5)"; nothing when the count is unknown.
void CheckIndex(JsonFile& file, const std::string& path, int32_t value, int first,
                std::optional<int> count, const char* what);
// An integer field that indexes a list of `count` entries numbered from `first`.
void IndexField(ObjectReader& o, const char* key, int32_t& out, int first, std::optional<int> count,
                const char* what);
// The field is present and a list of at most maxCount entries, so it was read and its length
// is known even if entries are bad.
bool IsList(ObjectReader& o, const char* key, size_t maxCount);
// The top-level list `key` of a file, of at most maxCount entries, each read as an object by
// element(reader). False when the list itself is unusable.
bool ReadTopList(JsonFile& file, const char* key, size_t maxCount,
                 const std::function<void(ObjectReader&)>& element);

// The steps, one per file (assets/data/README.md).
void ReadAudiosSo(LoadContext& ctx);                // config.json
void ReadContenedorTipoBloques(LoadContext& ctx);   // blocks.json
void ReadContenedorTipoEnemigos(LoadContext& ctx);  // enemies.json
void ReadPersonajes(LoadContext& ctx);              // characters.json
void ReadContenedorTipoObjectos(LoadContext& ctx);  // decor.json
void ReadSecuencias(LoadContext& ctx);              // sequences.json
void ReadContenedor(LoadContext& ctx);              // container.json, without its levels
// Every file the code loads by name (content/code_named_files.h), held to the same rules.
void CheckCodeNamedFiles(LoadContext& ctx);
// One file per entry of niveles, each read now, or left for OpenLevel.
void ReadNiveles(LoadContext& ctx, LevelReading reading);

}  // namespace content_load
