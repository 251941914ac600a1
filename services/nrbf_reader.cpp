// Defensive MS-NRBF reader: a bounds-checked cursor over the buffer and one pass through the
// records of a single-object stream. Strings are views into the buffer, so a length from the
// file never sizes an allocation.
#include "services/nrbf_reader.h"

#include <array>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "services/nrbf_format.h"

namespace {

// Upper bound on the member count we parse names for; the record has 11, the rest is room
// to name an unexpected extra member in the error instead of just counting it.
constexpr int32_t kMaxMembers = 32;

// Longest string shown in an error; a hostile file can hold megabytes of name.
constexpr size_t kMaxShownChars = 48;

// Quotes text for a log line: printable ASCII as is, other bytes as \xNN, cut when long.
std::string Shown(std::string_view text) {
  std::string shown = "\"";
  for (size_t i = 0; i < text.size() && i < kMaxShownChars; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      shown += escaped;
    }
  }
  shown += "\"";
  if (text.size() > kMaxShownChars) shown += "...";
  return shown;
}

// Takes the raw byte rather than the enum because the code may come straight from the file and
// hold a value no enumerator has. Such a byte falls out of the switch and gets the generic text.
const char* PrimitiveName(uint8_t code) {
  switch (code) {
    case static_cast<uint8_t>(NrbfPrimitive::kBoolean):
      return "Boolean";
    case static_cast<uint8_t>(NrbfPrimitive::kInt32):
      return "Int32";
    case static_cast<uint8_t>(NrbfPrimitive::kSingle):
      return "Single";
  }
  return "another type";
}

// Bytes a value takes in the stream: 1 for Boolean, 4 for Int32 and Single. This must agree with
// what the value switch in ReadStream consumes, since that switch relies on the Need call made
// with this size.
size_t PrimitiveSize(NrbfPrimitive type) {
  return type == NrbfPrimitive::kBoolean ? 1 : 4;
}

// Cursor that moves forward only. The read methods return false on failure, keep the reason in
// error_ and leave the output argument unwritten, so a caller can chain reads with || and return
// at the first false.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  // Cannot wrap below zero, because offset_ advances only after a check that the bytes are there.
  size_t remaining() const { return bytes_.size() - offset_; }
  const std::string& error() const { return error_; }

  // Records the first failure; always returns false so callers can `return Fail(...)`.
  bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // Keeps the earliest reason. A later failure would only be a consequence of the first and
    // would hide the real position.
    if (!error_.empty()) return false;
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Bounded by the buffer, so an overlong message is cut instead of overflowing. A name passed
    // through Shown takes at most 197 characters: 48 escapes of 4, two quotes and the dots.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    error_ = buffer;
    return false;
  }

  // Compares against the bytes left instead of adding count to offset_, so a huge count cannot
  // overflow the sum and pass. It does not move the cursor.
  bool Need(size_t count, const char* what) {
    if (remaining() >= count) return true;
    return Fail("truncated at offset %zu: %s needs %zu bytes, %zu left", offset_, what, count,
                remaining());
  }

  bool Byte(uint8_t* value, const char* what) {
    if (!Need(1, what)) return false;
    *value = bytes_[offset_++];
    return true;
  }

  // Little-endian, assembled by shifts so the result does not depend on the host byte order. Each
  // byte is widened before shifting, because a plain uint8_t would promote to signed int and a top
  // byte of 0x80 or more would reach its sign bit. Example: 2C 01 00 00 gives 0x2C + (1 << 8) =
  // 300.
  bool Uint32(uint32_t* value, const char* what) {
    if (!Need(4, what)) return false;
    *value = static_cast<uint32_t>(bytes_[offset_]) |
             static_cast<uint32_t>(bytes_[offset_ + 1]) << 8 |
             static_cast<uint32_t>(bytes_[offset_ + 2]) << 16 |
             static_cast<uint32_t>(bytes_[offset_ + 3]) << 24;
    offset_ += 4;
    return true;
  }

  // Reinterprets the same 32 bits as two's complement, so FF FF FF FF reads as -1.
  bool Int32(int32_t* value, const char* what) {
    uint32_t raw = 0;
    if (!Uint32(&raw, what)) return false;
    *value = static_cast<int32_t>(raw);
    return true;
  }

  // Length-prefixed string: a 7-bit variable-length byte count of at most 5 bytes (at most
  // 2^31 - 1), then that many bytes, all of which must be in the buffer.
  bool String(std::string_view* text, const char* what) {
    // Errors name the start of the length prefix, not the byte where decoding stopped.
    const size_t start = offset_;
    uint32_t length = 0;
    // Each byte carries 7 bits, lowest group first, and its high bit says another byte follows.
    // Example: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int index = 0;; ++index) {
      if (index == 5) {
        return Fail("%s at offset %zu: string length runs over 5 bytes", what, start);
      }
      uint8_t part = 0;
      if (!Byte(&part, what)) return false;
      // The fifth byte is shifted by 28, so only its low three bits fit below bit 31. With 0x07
      // there and all lower bits set the length is exactly 2^31 - 1. Anything higher must be
      // refused before the shift, which would drop bits and yield a small, plausible length.
      if (index == 4 && (part & 0x7f) > 0x07) {
        return Fail("%s at offset %zu: string length exceeds 2^31 - 1", what, start);
      }
      length |= static_cast<uint32_t>(part & 0x7f) << (7 * index);
      if ((part & 0x80) == 0) break;
    }
    // Checked before the view is made, so the view cannot reach past the buffer. A length equal to
    // the rest is accepted, and zero gives an empty view.
    if (length > remaining()) {
      return Fail("%s at offset %zu: string of %u bytes runs past the end (%zu bytes left)", what,
                  start, length, remaining());
    }
    *text = std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return true;
  }

  // Consumes the type byte even on a mismatch, so the position is saved first for the message.
  bool RecordType(NrbfRecord expected, const char* name) {
    const size_t at = offset_;
    uint8_t type = 0;
    if (!Byte(&type, name)) return false;
    if (type == static_cast<uint8_t>(expected)) return true;
    return Fail("record type %u at offset %zu, expected %s (%u)", type, at, name,
                static_cast<unsigned>(expected));
  }

 private:
  // Not owned. The string views handed out by String point into the same memory, so the caller's
  // buffer must outlive both the reader and those views.
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  std::string error_;
};

// Exact, case-sensitive match. Returns an index into kDatosAGuardarMembers, or -1 for a name that
// is not in the table.
int FindMember(std::string_view name) {
  for (size_t i = 0; i < kDatosAGuardarMembers.size(); ++i) {
    if (kDatosAGuardarMembers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Walks the records strictly in stream order and stops at the first problem. Values go to a local
// record that is copied to datos only after the last check, so a failed read leaves datos as it
// was.
bool ReadStream(Reader& in, DatosAGuardar* datos) {
  if (in.remaining() == 0) return in.Fail("the file is empty");

  // SerializationHeaderRecord. HeaderId is not checked: readers ignore it.
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.RecordType(NrbfRecord::kSerializationHeader, "SerializationHeader")) return false;
  // Saved before each read so that a message about a bad value points at the field's first byte,
  // not past it. The same variable is reused for the fields below.
  size_t at = in.offset();
  if (!in.Int32(&rootId, "RootId")) return false;
  if (rootId == 0) return in.Fail("RootId 0 at offset %zu: no root object", at);
  if (!in.Int32(&headerId, "HeaderId")) return false;
  at = in.offset();
  if (!in.Int32(&major, "MajorVersion") || !in.Int32(&minor, "MinorVersion")) return false;
  if (major != kNrbfMajorVersion || minor != kNrbfMinorVersion) {
    return in.Fail("format version %d.%d at offset %zu, expected 1.0", major, minor, at);
  }

  // BinaryLibrary: any name; its id must be the one the class names.
  int32_t libraryId = 0;
  std::string_view libraryName;
  if (!in.RecordType(NrbfRecord::kBinaryLibrary, "BinaryLibrary")) return false;
  at = in.offset();
  if (!in.Int32(&libraryId, "LibraryId")) return false;
  if (libraryId <= 0) return in.Fail("LibraryId %d at offset %zu is not positive", libraryId, at);
  if (!in.String(&libraryName, "LibraryName")) return false;

  // ClassWithMembersAndTypes: ClassInfo, MemberTypeInfo, LibraryId.
  if (!in.RecordType(NrbfRecord::kClassWithMembersAndTypes, "ClassWithMembersAndTypes")) {
    return false;
  }
  at = in.offset();
  int32_t objectId = 0;
  if (!in.Int32(&objectId, "ObjectId")) return false;
  // The header names the root by id and this is the only object accepted, so the two ids must
  // agree.
  if (objectId != rootId) {
    return in.Fail("ObjectId %d at offset %zu is not the root object %d", objectId, at, rootId);
  }
  at = in.offset();
  std::string_view className;
  if (!in.String(&className, "class name")) return false;
  if (className != kDatosAGuardarClassName) {
    return in.Fail("class %s at offset %zu, expected \"DatosAGuardar\"", Shown(className).c_str(),
                   at);
  }
  at = in.offset();
  int32_t memberCount = 0;
  if (!in.Int32(&memberCount, "MemberCount")) return false;
  // The upper bound is what keeps slot inside memberAt in the loops below. A count other than 11
  // within the range still fails later, as a missing, unknown or repeated member, which allows a
  // more precise message.
  if (memberCount < 0 || memberCount > kMaxMembers) {
    return in.Fail("MemberCount %d at offset %zu is out of range", memberCount, at);
  }

  // Members by name: each slot of the file maps to one member of the record.
  std::array<int, kMaxMembers> memberAt{};
  // Indexed by table position, while memberAt is indexed by file slot. If the file lists the
  // table's third member first, memberAt[0] becomes 2 and seen[2] becomes true.
  std::array<bool, kDatosAGuardarMembers.size()> seen{};
  for (int32_t slot = 0; slot < memberCount; ++slot) {
    at = in.offset();
    std::string_view name;
    if (!in.String(&name, "member name")) return false;
    const int member = FindMember(name);
    if (member < 0) {
      return in.Fail("unknown member %s at offset %zu", Shown(name).c_str(), at);
    }
    if (seen[member]) {
      return in.Fail("member %s appears twice (again at offset %zu)", Shown(name).c_str(), at);
    }
    seen[member] = true;
    memberAt[slot] = member;
  }
  // With unknown and repeated names already refused, finding every member seen means memberCount
  // equals the table size and memberAt is a permutation of it. A count of 0 passes the loop above
  // and is caught here at the first member.
  for (size_t member = 0; member < seen.size(); ++member) {
    if (!seen[member]) {
      return in.Fail("member \"%.*s\" is missing (%d members listed before offset %zu)",
                     static_cast<int>(kDatosAGuardarMembers[member].name.size()),
                     kDatosAGuardarMembers[member].name.data(), memberCount, in.offset());
    }
  }

  // The stream lists the kinds of all members first and only then their primitive type codes, so
  // two separate passes are needed. Merging them would read a type code as a kind.
  for (int32_t slot = 0; slot < memberCount; ++slot) {
    at = in.offset();
    uint8_t kind = 0;
    if (!in.Byte(&kind, "member kind")) return false;
    if (kind != kNrbfBinaryTypePrimitive) {
      return in.Fail("member kind %u at offset %zu for \"%.*s\", expected Primitive (0)", kind, at,
                     static_cast<int>(kDatosAGuardarMembers[memberAt[slot]].name.size()),
                     kDatosAGuardarMembers[memberAt[slot]].name.data());
    }
  }
  for (int32_t slot = 0; slot < memberCount; ++slot) {
    at = in.offset();
    uint8_t code = 0;
    if (!in.Byte(&code, "primitive type")) return false;
    const DatosAGuardarMember& member = kDatosAGuardarMembers[memberAt[slot]];
    // The type must match exactly, with no conversion: an Int32 in the file is not accepted for a
    // Single member, although both take 4 bytes.
    if (code != static_cast<uint8_t>(member.type)) {
      return in.Fail("primitive type %u (%s) at offset %zu for \"%.*s\", expected %s (%u)", code,
                     PrimitiveName(code), at, static_cast<int>(member.name.size()),
                     member.name.data(), PrimitiveName(static_cast<uint8_t>(member.type)),
                     static_cast<unsigned>(member.type));
    }
  }
  at = in.offset();
  int32_t classLibraryId = 0;
  if (!in.Int32(&classLibraryId, "class LibraryId")) return false;
  if (classLibraryId != libraryId) {
    return in.Fail("class LibraryId %d at offset %zu, but the library has id %d", classLibraryId,
                   at, libraryId);
  }

  // Member values, in the order the class record lists them.
  DatosAGuardar decoded;
  for (int32_t slot = 0; slot < memberCount; ++slot) {
    const DatosAGuardarMember& member = kDatosAGuardarMembers[memberAt[slot]];
    // This check makes the reads in the switch unable to fail, which is why their results are not
    // tested there.
    if (!in.Need(PrimitiveSize(member.type), "member value")) return false;
    switch (member.type) {
      case NrbfPrimitive::kInt32: {
        in.Int32(&(decoded.*member.int32Field), "Int32 value");
        break;
      }
      case NrbfPrimitive::kSingle: {
        uint32_t raw = 0;
        in.Uint32(&raw, "Single value");
        // Copies the bit pattern unchanged, so NaN, infinities and negative zero survive.
        decoded.*member.singleField = std::bit_cast<float>(raw);
        break;
      }
      case NrbfPrimitive::kBoolean: {
        uint8_t raw = 0;
        in.Byte(&raw, "Boolean value");
        // Any non-zero byte counts as true, not just 1.
        decoded.*member.booleanField = raw != 0;
        break;
      }
    }
  }

  if (!in.RecordType(NrbfRecord::kMessageEnd, "MessageEnd")) return false;
  // Trailing bytes are an error, so a buffer is accepted only if the whole of it was understood.
  if (in.remaining() != 0) {
    return in.Fail("%zu bytes after MessageEnd at offset %zu", in.remaining(), in.offset());
  }
  *datos = decoded;
  return true;
}

}  // namespace

NrbfReadResult ReadDatosAGuardarNrbf(std::span<const uint8_t> bytes) {
  NrbfReadResult result;
  Reader in(bytes);
  result.ok = ReadStream(in, &result.datos);
  if (!result.ok) {
    // Guarantees that a failed result carries a default record and no partly decoded values.
    result.datos = DatosAGuardar{};
    result.error = in.error();
  }
  return result;
}
