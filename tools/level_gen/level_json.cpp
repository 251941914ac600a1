/*
 * Writes a level as JSON text by joining strings, which fixes field order, spacing and line
 * breaks. LevelJson hands each list to List with a lambda that formats one element, and its floats
 * go through Number, while nlohmann::json serves only to quote and escape strings.
 * ReplaceLevelList works apart from this: it splices a new list into existing text without parsing
 * it, so the rest keeps its layout.
 */
#include "tools/level_gen/level_json.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "content/niveles_so.h"
#include "platform/scene/template.h"

namespace level_gen {

namespace {

std::string Vec(const Vector3& v) {
  return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
}

std::string Bool(bool b) {
  return b ? "true" : "false";
}

// A list field with one element per line, or [] when empty.
template <class T, class F>
void List(std::string& out, const char* key, const std::vector<T>& items, F line) {
  // The key goes in unescaped, so it must be a plain name. Both ways out end with a comma, so
  // another field has to follow each list.
  out += "  \"" + std::string(key) + "\": [";
  if (items.empty()) {
    out += "],\n";
    return;
  }
  out += "\n";
  for (size_t i = 0; i < items.size(); ++i) {
    out += "    " + line(items[i]);
    out += i + 1 < items.size() ? ",\n" : "\n";
  }
  out += "  ],\n";
}

}  // namespace

std::string Number(float value) {
  double v = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  // For example, -0.0004 rounds to minus zero, which compares equal to 0 and is replaced, so it
  // prints as 0.
  if (v == 0) v = 0;  // no "-0"
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // The decimal point stops the loop above, so 10.000 becomes 10 and not 1, and 2.500 becomes 2.5.
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string LevelJson(const NivelesSo& n, const std::string& comment) {
  std::string out = "{\n";
  if (!comment.empty()) out += "  \"_comment\": " + nlohmann::json(comment).dump() + ",\n";
  List(out, "posicioneses", n.posicioneses, [](const PosicionesBloques& b) {
    return "{\"posicionesObjectos\": " + Vec(b.posicionesObjectos) +
           ", \"rotacionesObjectosZ\": " + Number(b.rotacionesObjectosZ) +
           ", \"sizeObjectos\": " + Vec(b.sizeObjectos) +
           ", \"isKinematic\": " + Bool(b.isKinematic) +
           ", \"tipoDeBloque\": " + std::to_string(b.tipoDeBloque) +
           ", \"congelarRotacionZ\": " + Bool(b.congelarRotacionZ) + "}";
  });
  List(out, "posicionesEnemigos", n.posicionesEnemigos, [](const PosicionesEnemigos& e) {
    return "{\"posicionesEnemigos\": " + Vec(e.posicionesEnemigos) +
           ", \"tipoDeEnemigo\": " + std::to_string(e.tipoDeEnemigo) +
           ", \"isKinematic\": " + Bool(e.isKinematic) + "}";
  });
  List(out, "posicionesTanques", n.posicionesTanques, [](const PosicionesTanques& t) {
    return "{\"posicionesTanques\": " + Vec(t.posicionesTanques) +
           ", \"rotacionTanques\": " + Number(t.rotacionTanques) +
           ", \"isKinematic\": " + Bool(t.isKinematic) + "}";
  });
  List(out, "posicionesObjectos", n.posicionesObjectos, [](const PosicionesObjectos& o) {
    return "{\"posicionesObjectos\": " + Vec(o.posicionesObjectos) +
           ", \"rotacionObjectosZ\": " + Number(o.rotacionObjectosZ) +
           ", \"sizeObjectos\": " + Vec(o.sizeObjectos) +
           ", \"tipoDeSprite\": " + std::to_string(o.tipoDeSprite) + "}";
  });
  out += "  \"camaraInicial\": " + Vec(n.camaraInicial) + ",\n";
  out += "  \"sizeCamera\": " + Number(n.sizeCamera) + ",\n";
  out += "  \"numeroDeSuelo\": " + std::to_string(n.numeroDeSuelo) + ",\n";
  out += "  \"posicionHonda\": " + Vec(n.posicionHonda) + ",\n";
  List(out, "tipoDePersonajes", n.tipoDePersonajes, [](const TipoDePersonaje& t) {
    return "{\"tipoDePersonaje\": " + std::to_string(t.tipoDePersonaje) + "}";
  });
  // The template is stored by its name, or null when there is none. No comma is written yet,
  // because the field after it is optional.
  out += "  \"prefapSpriteShape\": " + (n.prefapSpriteShape
                                            ? nlohmann::json(n.prefapSpriteShape->name).dump()
                                            : std::string("null"));
  // The comma comes in front, so the object closes correctly whether or not this field is written.
  if (n.ultimoNivel) out += ",\n  \"ultimoNivel\": true";
  out += "\n}\n";
  return out;
}

std::string ReplaceLevelList(const std::string& container, const std::vector<std::string>& files) {
  const std::string key = "\"niveles\"";
  const size_t at = container.find(key);
  if (at == std::string::npos) return {};
  const size_t open = container.find('[', at);
  // A missing opening bracket is passed on as npos, so the one check below covers both. The first
  // closing bracket ends the list, so no entry may contain one.
  const size_t close = open == std::string::npos ? open : container.find(']', open);
  if (close == std::string::npos) return {};
  std::string list = "[\n";
  for (size_t i = 0; i < files.size(); ++i) {
    list += "    " + nlohmann::json(files[i]).dump();
    list += i + 1 < files.size() ? ",\n" : "\n";
  }
  list += "  ]";
  // Text after the old closing bracket, such as the comma before the next field, is kept. With no
  // files the new list is an empty pair of brackets, still valid JSON.
  return container.substr(0, open) + list + container.substr(close + 1);
}

}  // namespace level_gen
