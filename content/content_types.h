// Every data-asset type in one include.
#pragma once

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/fondos_so.h"
#include "content/niveles_so.h"
#include "content/personajes.h"
#include "content/piece_looks.h"
