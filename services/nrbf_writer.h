// MS-NRBF writer for the save record: the stream a .NET-style binary serializer produces for
// one DatosAGuardar instance whose members are all primitive.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "services/datos_a_guardar.h"
#include "services/nrbf_format.h"

// Encodes datos as five records: SerializationHeader, BinaryLibrary (libraryName),
// ClassWithMembersAndTypes with the 11 member names and types, the 41 bytes of member values
// (little-endian Int32 and IEEE 754 Single, one Boolean byte), MessageEnd.
std::vector<uint8_t> WriteDatosAGuardarNrbf(const DatosAGuardar& datos,
                                            std::string_view libraryName = kSaveLibraryName);
