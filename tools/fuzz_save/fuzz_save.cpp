// libFuzzer entry for the save-file reader. Beyond "no crash, no read past the end" (the
// sanitizers watch that), it checks two properties: a rejection always says why, and an
// accepted stream re-encodes to one that reads back to the same bits.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "services/nrbf_reader.h"
#include "services/nrbf_writer.h"

namespace {

bool SameBits(const DatosAGuardar& a, const DatosAGuardar& b) {
  for (const DatosAGuardarMember& member : kDatosAGuardarMembers) {
    switch (member.type) {
      case NrbfPrimitive::kInt32:
        if (a.*member.int32Field != b.*member.int32Field) return false;
        break;
      case NrbfPrimitive::kSingle:
        if (std::bit_cast<uint32_t>(a.*member.singleField) !=
            std::bit_cast<uint32_t>(b.*member.singleField)) {
          return false;
        }
        break;
      case NrbfPrimitive::kBoolean:
        if (a.*member.booleanField != b.*member.booleanField) return false;
        break;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const NrbfReadResult read = ReadDatosAGuardarNrbf(std::span<const uint8_t>(data, size));
  if (!read.ok) {
    if (read.error.empty()) __builtin_trap();
    return 0;
  }
  const NrbfReadResult again = ReadDatosAGuardarNrbf(WriteDatosAGuardarNrbf(read.datos));
  if (!again.ok || !SameBits(read.datos, again.datos)) __builtin_trap();
  return 0;
}
