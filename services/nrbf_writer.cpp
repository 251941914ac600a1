// MS-NRBF writer: lays out the five records of a single-object stream byte by byte.
#include "services/nrbf_writer.h"

#include <bit>
#include <cstring>

namespace {

void PutByte(std::vector<uint8_t>& out, uint8_t value) {
  out.push_back(value);
}

void PutUint32(std::vector<uint8_t>& out, uint32_t value) {
  // Lowest byte first whatever the host byte order, matching Reader::Uint32. Example: 300 becomes
  // 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutInt32(std::vector<uint8_t>& out, int32_t value) {
  PutUint32(out, static_cast<uint32_t>(value));
}

// Writes the raw bit pattern, so the reader gets back the identical float, including NaN and
// infinities.
void PutSingle(std::vector<uint8_t>& out, float value) {
  PutUint32(out, std::bit_cast<uint32_t>(value));
}

// Length-prefixed string: byte length as a 7-bit variable-length integer, then the bytes.
void PutString(std::vector<uint8_t>& out, std::string_view text) {
  uint32_t length = static_cast<uint32_t>(text.size());
  // Emits 7 bits at a time, lowest first, with the high bit set while more follow. Example: 300
  // gives AC, leaves 300 >> 7 = 2, and ends with 02. Lengths below 128, zero included, take one
  // byte.
  while (length >= 0x80) {
    PutByte(out, static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  PutByte(out, static_cast<uint8_t>(length));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> WriteDatosAGuardarNrbf(const DatosAGuardar& datos,
                                            std::string_view libraryName) {
  std::vector<uint8_t> out;
  // Only a size hint to avoid regrowth; the vector still grows if more is needed.
  out.reserve(256 + libraryName.size());

  PutByte(out, static_cast<uint8_t>(NrbfRecord::kSerializationHeader));
  PutInt32(out, kNrbfRootObjectId);
  PutInt32(out, kNrbfHeaderId);
  PutInt32(out, kNrbfMajorVersion);
  PutInt32(out, kNrbfMinorVersion);

  PutByte(out, static_cast<uint8_t>(NrbfRecord::kBinaryLibrary));
  PutInt32(out, kNrbfLibraryId);
  PutString(out, libraryName);

  PutByte(out, static_cast<uint8_t>(NrbfRecord::kClassWithMembersAndTypes));
  // Must repeat the root id from the header, or the reader rejects the object.
  PutInt32(out, kNrbfRootObjectId);
  PutString(out, kDatosAGuardarClassName);
  PutInt32(out, static_cast<int32_t>(kDatosAGuardarMembers.size()));
  // Names, kinds, type codes and values are four separate runs, all in table order. The reader
  // pairs them by position, so they must keep the same order and length.
  for (const DatosAGuardarMember& member : kDatosAGuardarMembers) PutString(out, member.name);
  for (size_t i = 0; i < kDatosAGuardarMembers.size(); ++i) PutByte(out, kNrbfBinaryTypePrimitive);
  for (const DatosAGuardarMember& member : kDatosAGuardarMembers) {
    PutByte(out, static_cast<uint8_t>(member.type));
  }
  // Ties the class to the library record above, so both must carry the same id.
  PutInt32(out, kNrbfLibraryId);

  for (const DatosAGuardarMember& member : kDatosAGuardarMembers) {
    switch (member.type) {
      case NrbfPrimitive::kInt32:
        PutInt32(out, datos.*member.int32Field);
        break;
      case NrbfPrimitive::kSingle:
        PutSingle(out, datos.*member.singleField);
        break;
      case NrbfPrimitive::kBoolean:
        // Normalises to exactly one byte, 0 or 1.
        PutByte(out, datos.*member.booleanField ? 1 : 0);
        break;
    }
  }

  PutByte(out, static_cast<uint8_t>(NrbfRecord::kMessageEnd));
  return out;
}
