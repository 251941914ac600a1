// DatosAGuardar: the record held by the save file, and the table of its members that the
// MS-NRBF writer, the reader and the save command share.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Plain record of the save file; fields in declaration order (the file's member order).
struct DatosAGuardar {
  int32_t coins = 0;
  int32_t cantidad1 = 0;
  int32_t cantidad2 = 0;
  int32_t cantidad3 = 0;
  int32_t cantidad4 = 0;
  int32_t cantidad5 = 0;
  int32_t niveles = 0;
  int32_t nivel1 = 0;
  float exp = 0.0f;
  float requisitoUp = 0.0f;
  bool desbloqueoNiveles = false;
};

// MS-NRBF primitive type codes of the members.
enum class NrbfPrimitive : uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };

// One member of DatosAGuardar: its name in the file, its primitive type and where it lives
// in the record (exactly one of the three pointers is set, the one matching the type).
struct DatosAGuardarMember {
  std::string_view name;
  NrbfPrimitive type;
  int32_t DatosAGuardar::*int32Field;
  float DatosAGuardar::*singleField;
  bool DatosAGuardar::*booleanField;
};

inline constexpr std::string_view kDatosAGuardarClassName = "DatosAGuardar";

// The members in declaration order.
inline constexpr std::array<DatosAGuardarMember, 11> kDatosAGuardarMembers = {{
    {"coins", NrbfPrimitive::kInt32, &DatosAGuardar::coins, nullptr, nullptr},
    {"cantidad1", NrbfPrimitive::kInt32, &DatosAGuardar::cantidad1, nullptr, nullptr},
    {"cantidad2", NrbfPrimitive::kInt32, &DatosAGuardar::cantidad2, nullptr, nullptr},
    {"cantidad3", NrbfPrimitive::kInt32, &DatosAGuardar::cantidad3, nullptr, nullptr},
    {"cantidad4", NrbfPrimitive::kInt32, &DatosAGuardar::cantidad4, nullptr, nullptr},
    {"cantidad5", NrbfPrimitive::kInt32, &DatosAGuardar::cantidad5, nullptr, nullptr},
    {"niveles", NrbfPrimitive::kInt32, &DatosAGuardar::niveles, nullptr, nullptr},
    {"nivel1", NrbfPrimitive::kInt32, &DatosAGuardar::nivel1, nullptr, nullptr},
    {"exp", NrbfPrimitive::kSingle, nullptr, &DatosAGuardar::exp, nullptr},
    {"requisitoUp", NrbfPrimitive::kSingle, nullptr, &DatosAGuardar::requisitoUp, nullptr},
    {"desbloqueoNiveles", NrbfPrimitive::kBoolean, nullptr, nullptr,
     &DatosAGuardar::desbloqueoNiveles},
}};
