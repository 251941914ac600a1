// Finding scene objects the way a script names them: a plain name ("Boton pausa") or a path of
// names from an ancestor down to the object ("Pausa/Reiniciar"), each name below the one
// before it at any depth.
#pragma once

#include <string_view>
#include <vector>

class GameObject;

// Every live object (active or not) the name or path matches, in creation order.
std::vector<GameObject*> FindObjectsByPath(std::string_view path);
