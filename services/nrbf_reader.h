// Defensive MS-NRBF reader for the save record. The file comes from outside: every length,
// count, record type and type code is checked against what is left of the buffer before it
// is used, nothing is read past the end and nothing is allocated from a length in the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "services/datos_a_guardar.h"

struct NrbfReadResult {
  bool ok = false;
  DatosAGuardar datos;  // the decoded record when ok
  std::string error;    // when not ok: what was found where (byte offset)
};

// Decodes one DatosAGuardar instance from a single-object MS-NRBF stream: header, one binary
// library (any name), the class record named "DatosAGuardar" whose 11 members are matched by
// name (any order, each exactly once, each of its primitive type), their values, MessageEnd,
// and nothing after it. Anything else is rejected with the reason in error.
NrbfReadResult ReadDatosAGuardarNrbf(std::span<const uint8_t> bytes);
