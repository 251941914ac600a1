// Corrupt and unusual save streams: each is rejected with the offset of what was wrong, or,
// where the format allows it (member order, library name, long varints), read correctly.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "services/nrbf_reader.h"
#include "services/nrbf_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets in a file written with the default library name (see nrbf_layout_test).
constexpr size_t kLibraryNameLengthAt = 22;
// Each offset is the previous one plus the bytes in between. The library name's length byte at 22
// is followed by 64 bytes of name, so the class record starts at 22 + 1 + 64 = 87. A default name
// of another length would move this and the offsets after it.
constexpr size_t kClassAt = 87;
constexpr size_t kClassNameLengthAt = 92;
constexpr size_t kMemberCountAt = 106;
// The count takes 106 to 109; the eleven names, each with a one-byte length, take 105 bytes, so
// 110 + 105 = 215.
constexpr size_t kMemberKindsAt = 215;
constexpr size_t kPrimitiveTypesAt = 226;
constexpr size_t kClassLibraryIdAt = 237;
constexpr size_t kValuesAt = 241;
// Eight Int32, two Single and one Boolean make 41 bytes of values: 241 + 41 = 282.
constexpr size_t kEndAt = 282;

// The integers all differ, so a value read into the wrong field shows.
DatosAGuardar Sample() {
  DatosAGuardar datos;
  datos.coins = 41;
  datos.cantidad1 = 1;
  datos.cantidad2 = 2;
  datos.cantidad3 = 3;
  datos.cantidad4 = 4;
  datos.cantidad5 = 5;
  datos.niveles = 6;
  datos.nivel1 = 7;
  datos.exp = 8.5f;
  datos.requisitoUp = 100.0f;
  datos.desbloqueoNiveles = true;
  return datos;
}

Bytes Valid() {
  return WriteDatosAGuardarNrbf(Sample());
}

// Writes four bytes, lowest first, over existing ones, so at + 4 must not pass the end. The cast
// to unsigned comes before the shift so that negative values give their two's complement bytes: -1
// becomes four times 0xff.
void PutInt32(Bytes& b, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// A test-side encoder for streams the writer never makes: any class name, member order,
// member set and string-length encoding.
struct Member {
  std::string name;
  // The primitive type code: 8 for Int32, 11 for Single, 1 for Boolean. Build does not check it
  // against the size of `value`.
  uint8_t type;
  Bytes value;
};

Bytes Int32Value(int32_t v) {
  Bytes b(4);
  PutInt32(b, 0, v);
  return b;
}
// The float's bits are written unchanged as an integer: 8.5 is 0x41080000 and gives 00 00 08 41.
Bytes SingleValue(float v) {
  return Int32Value(std::bit_cast<int32_t>(v));
}

// Order matters to the cases that edit this list by index: 1 is cantidad1, 3 cantidad3, 8 exp, 9
// requisitoUp and 10 desbloqueoNiveles.
std::vector<Member> SampleMembers() {
  const DatosAGuardar d = Sample();
  return {
      {"coins", 8, Int32Value(d.coins)},         {"cantidad1", 8, Int32Value(d.cantidad1)},
      {"cantidad2", 8, Int32Value(d.cantidad2)}, {"cantidad3", 8, Int32Value(d.cantidad3)},
      {"cantidad4", 8, Int32Value(d.cantidad4)}, {"cantidad5", 8, Int32Value(d.cantidad5)},
      {"niveles", 8, Int32Value(d.niveles)},     {"nivel1", 8, Int32Value(d.nivel1)},
      {"exp", 11, SingleValue(d.exp)},           {"requisitoUp", 11, SingleValue(d.requisitoUp)},
      {"desbloqueoNiveles", 1, Bytes{1}}};
}

// Seven bits a byte, lowest first, with the top bit set while more follow. 300 has the low bits
// 0x2c and 2 left over, so it gives 0xac 0x02; a length up to 127 takes one byte.
void PutVarint(Bytes& out, uint32_t length) {
  while (length >= 0x80) {
    out.push_back(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<uint8_t>(length));
}

void PutString(Bytes& out, const std::string& text) {
  PutVarint(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

Bytes Build(const std::vector<Member>& members, const std::string& className = "DatosAGuardar",
            const std::string& library =
                "Resortera, Version=0.0.0.0, Culture=neutral, "
                "PublicKeyToken=null") {
  // The header takes 17 bytes: type 0, root id 1, then the header id and the version 1.0. The
  // library record begins with type 12 and id 2, which puts the library name's length at 22.
  Bytes out = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0, 0, 0};
  PutString(out, library);
  // The object id 1 has to match the root id in the header.
  out.insert(out.end(), {5, 1, 0, 0, 0});
  PutString(out, className);
  out.insert(out.end(), {static_cast<uint8_t>(members.size()), 0, 0, 0});
  // The stream is laid out by column: all the names, then all the kinds, types and values. One
  // loop over whole members would give a different format.
  for (const Member& m : members) PutString(out, m.name);
  for (size_t i = 0; i < members.size(); ++i) out.push_back(0);
  for (const Member& m : members) out.push_back(m.type);
  out.insert(out.end(), {2, 0, 0, 0});
  for (const Member& m : members) out.insert(out.end(), m.value.begin(), m.value.end());
  // 11 is the MessageEnd record here; the same number among the type codes means Single.
  out.push_back(11);
  return out;
}

void ExpectSample(const NrbfReadResult& read) {
  ASSERT_TRUE(read.ok) << read.error;
  const DatosAGuardar d = Sample();
  EXPECT_EQ(read.datos.coins, d.coins);
  EXPECT_EQ(read.datos.cantidad1, d.cantidad1);
  EXPECT_EQ(read.datos.cantidad5, d.cantidad5);
  EXPECT_EQ(read.datos.niveles, d.niveles);
  EXPECT_EQ(read.datos.nivel1, d.nivel1);
  EXPECT_EQ(read.datos.exp, d.exp);
  EXPECT_EQ(read.datos.requisitoUp, d.requisitoUp);
  EXPECT_TRUE(read.datos.desbloqueoNiveles);
}

// The number after the first "offset " in an error message.
size_t FirstOffset(const std::string& error) {
  const size_t at = error.find("offset ");
  // With no offset in the message this returns the largest size, so the caller's upper bound fails
  // instead of passing by chance.
  if (at == std::string::npos) return SIZE_MAX;
  return std::stoul(error.substr(at + 7));
}

TEST(NrbfCorrupt, EveryTruncationPointIsRejected) {
  const Bytes valid = Valid();
  // Ties the constants above to the length of what the real writer produces.
  ASSERT_EQ(valid.size(), kEndAt + 1);
  for (size_t length = 0; length < valid.size(); ++length) {
    const Bytes cut(valid.begin(), valid.begin() + length);
    const NrbfReadResult read = ReadDatosAGuardarNrbf(cut);
    ASSERT_FALSE(read.ok) << "accepted a file cut to " << length << " bytes";
    if (length == 0) {
      EXPECT_NE(read.error.find("empty"), std::string::npos) << read.error;
    } else {
      // The reader says it ran out and names a point inside the data it was given.
      const bool ranOut = read.error.find("truncated") != std::string::npos ||
                          read.error.find("past the end") != std::string::npos;
      EXPECT_TRUE(ranOut) << "cut to " << length << ": " << read.error;
      // The offset may equal the length: that is the place of the first missing byte.
      EXPECT_LE(FirstOffset(read.error), length) << read.error;
    }
  }
}

struct CorruptCase {
  // Also becomes the test's name below, so it must stay unique after punctuation and spaces turn
  // into underscores.
  const char* name;
  std::function<Bytes()> make;
  const char* errorPart;  // nullptr: the stream is valid and reads back as Sample()
};

Bytes Mutated(const std::function<void(Bytes&)>& change) {
  Bytes b = Valid();
  change(b);
  return b;
}

// Replaces the one-byte length prefix at `at` with the given prefix bytes.
Bytes WithLengthPrefix(size_t at, const Bytes& prefix) {
  Bytes b = Valid();
  b.erase(b.begin() + static_cast<long>(at));
  // A longer prefix pushes the rest along, so the offset constants past `at` no longer fit the
  // result.
  b.insert(b.begin() + static_cast<long>(at), prefix.begin(), prefix.end());
  return b;
}

const CorruptCase kCases[] = {
    // Record types.
    {"header record type", [] { return Mutated([](Bytes& b) { b[0] = 1; }); },
     "record type 1 at offset 0"},
    {"library record type", [] { return Mutated([](Bytes& b) { b[17] = 13; }); },
     "record type 13 at offset 17"},
    {"class record type (system class)", [] { return Mutated([](Bytes& b) { b[kClassAt] = 4; }); },
     "record type 4 at offset 87"},
    {"message end type", [] { return Mutated([](Bytes& b) { b[kEndAt] = 0; }); },
     "record type 0 at offset 282"},
    // Header fields.
    {"version 2.0", [] { return Mutated([](Bytes& b) { PutInt32(b, 9, 2); }); },
     "format version 2.0 at offset 9"},
    {"root id names another object", [] { return Mutated([](Bytes& b) { PutInt32(b, 1, 7); }); },
     "ObjectId 1 at offset 88"},
    {"library id not positive", [] { return Mutated([](Bytes& b) { PutInt32(b, 18, 0); }); },
     "LibraryId 0 at offset 18"},
    {"class names another library",
     [] { return Mutated([](Bytes& b) { PutInt32(b, kClassLibraryIdAt, 3); }); },
     "class LibraryId 3 at offset 237"},
    // Type codes.
    {"Int32 flipped to Int64", [] { return Mutated([](Bytes& b) { b[kPrimitiveTypesAt] = 9; }); },
     "primitive type 9 (another type) at offset 226 for \"coins\", expected Int32"},
    {"Single flipped to Double",
     [] { return Mutated([](Bytes& b) { b[kPrimitiveTypesAt + 8] = 6; }); },
     "at offset 234 for \"exp\", expected Single"},
    {"Boolean flipped to Int32",
     [] { return Mutated([](Bytes& b) { b[kPrimitiveTypesAt + 10] = 8; }); },
     "primitive type 8 (Int32) at offset 236 for \"desbloqueoNiveles\", expected Boolean"},
    {"Int32 and Single swapped",
     [] {
       // Index 7 is nivel1 and 8 is exp; both are now wrong, and the earlier one, at 226 + 7 =
       // 233, is reported.
       return Mutated(
           [](Bytes& b) { std::swap(b[kPrimitiveTypesAt + 7], b[kPrimitiveTypesAt + 8]); });
     },
     "at offset 233 for \"nivel1\""},
    {"member kind String", [] { return Mutated([](Bytes& b) { b[kMemberKindsAt + 3] = 1; }); },
     "member kind 1 at offset 218 for \"cantidad3\""},
    // Counts.
    {"member count negative",
     [] { return Mutated([](Bytes& b) { PutInt32(b, kMemberCountAt, -1); }); },
     "MemberCount -1 at offset 106"},
    {"member count huge",
     [] { return Mutated([](Bytes& b) { PutInt32(b, kMemberCountAt, 0x7fffffff); }); },
     "MemberCount 2147483647 at offset 106"},
    {"member count 10", [] { return Mutated([](Bytes& b) { PutInt32(b, kMemberCountAt, 10); }); },
     "\"desbloqueoNiveles\" is missing"},
    {"member count 12", [] { return Mutated([](Bytes& b) { PutInt32(b, kMemberCountAt, 12); }); },
     "unknown member"},
    // String lengths.
    {"length varint over 5 bytes",
     [] {
       // The value is still 64, the right length, but the fifth byte says that another follows.
       return WithLengthPrefix(kLibraryNameLengthAt, {0xc0, 0x80, 0x80, 0x80, 0x80, 0x00});
     },
     "LibraryName at offset 22: string length runs over 5 bytes"},
    {"length over 2^31 - 1",
     [] {
       // Four bytes give 28 set bits and 0x0f adds four more: 2^32 - 1, which does not fit a
       // signed 32-bit length.
       return WithLengthPrefix(kLibraryNameLengthAt, {0xff, 0xff, 0xff, 0xff, 0x0f});
     },
     "LibraryName at offset 22: string length exceeds 2^31 - 1"},
    {"length 2^31 - 1 past the end",
     [] {
       // 0x07 adds three bits instead, giving the largest length allowed, so the refusal comes
       // from the size of the data.
       return WithLengthPrefix(kLibraryNameLengthAt, {0xff, 0xff, 0xff, 0xff, 0x07});
     },
     "LibraryName at offset 22: string of 2147483647 bytes runs past the end"},
    {"class name length past the end",
     [] {
       return Mutated([](Bytes& b) {
         b[kClassNameLengthAt] = 0x7f;
         // The text starts at 93, so 150 - 93 = 57 bytes are left for the 127 announced.
         b.resize(150);
       });
     },
     "class name at offset 92: string of 127 bytes runs past the end (57 bytes left)"},
    {"long zero-padded length of the class name",
     [] {
       // 0x8d is 13 with the continuation bit, and the padding adds zeros. Five bytes are still
       // allowed, so the name reads as usual and everything after it sits four bytes later.
       return WithLengthPrefix(kClassNameLengthAt, {0x8d, 0x80, 0x80, 0x80, 0x00});
     },
     nullptr},
    // Names.
    {"another class", [] { return Build(SampleMembers(), "DatosAGuardaR"); },
     "class \"DatosAGuardaR\" at offset 92"},
    {"class in a namespace", [] { return Build(SampleMembers(), "Juego.DatosAGuardar"); },
     "class \"Juego.DatosAGuardar\" at offset 92"},
    {"another library name",
     [] { return Build(SampleMembers(), "DatosAGuardar", "Assembly-CSharp, Version=1.2.3.4"); },
     nullptr},
    {"library name of 300 bytes (two-byte length)",
     [] { return Build(SampleMembers(), "DatosAGuardar", std::string(300, 'L')); }, nullptr},
    {"members reordered",
     [] {
       std::vector<Member> m = SampleMembers();
       // Types move with their members: the one-byte Boolean now comes first, so values must be
       // located by the order in the stream.
       std::swap(m[0], m[10]);
       std::swap(m[3], m[8]);
       return Build(m);
     },
     nullptr},
    {"member missing",
     [] {
       std::vector<Member> m = SampleMembers();
       m.erase(m.begin() + 8);
       return Build(m);
     },
     "member \"exp\" is missing"},
    {"extra member",
     [] {
       std::vector<Member> m = SampleMembers();
       // The new name follows the eleven others, at 110 + 105 = 215, where the kinds normally
       // start.
       m.push_back({"vidas", 8, Int32Value(3)});
       return Build(m);
     },
     "unknown member \"vidas\" at offset 215"},
    {"member twice",
     [] {
       std::vector<Member> m = SampleMembers();
       // The count stays 11 while requisitoUp is gone. The repeat is what gets reported, at the
       // place of the tenth name.
       m[9] = m[1];
       return Build(m);
     },
     "member \"cantidad1\" appears twice (again at offset 185)"},
    {"member name with control bytes",
     [] {
       std::vector<Member> m = SampleMembers();
       m[0].name = std::string("co\x01\xffns", 6);
       return Build(m);
     },
     "unknown member \"co\\x01\\xffns\" at offset 110"},
    // After the end.
    {"byte after MessageEnd", [] { return Mutated([](Bytes& b) { b.push_back(0); }); },
     "1 bytes after MessageEnd at offset 283"},
};

class NrbfCorruptTable : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(NrbfCorruptTable, RejectedWithWhatAndWhereOrReadAsTheFormatAllows) {
  const CorruptCase& c = GetParam();
  const NrbfReadResult read = ReadDatosAGuardarNrbf(c.make());
  if (c.errorPart == nullptr) {
    ExpectSample(read);
  } else {
    ASSERT_FALSE(read.ok);
    EXPECT_NE(read.error.find(c.errorPart), std::string::npos)
        << "error: " << read.error << "\nwanted: " << c.errorPart;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, NrbfCorruptTable, ::testing::ValuesIn(kCases),
                         [](const auto& test) {
                           std::string name = test.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(NrbfCorrupt, ValueBytesAreReadAtTheirOffsets) {
  Bytes b = Valid();
  PutInt32(b, kValuesAt, -77);              // coins
  PutInt32(b, kValuesAt + 7 * 4, 1 << 30);  // nivel1
  b[kEndAt - 1] = 2;                        // a Boolean byte other than 0 or 1 means true
  const NrbfReadResult read = ReadDatosAGuardarNrbf(b);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.datos.coins, -77);
  EXPECT_EQ(read.datos.nivel1, 1 << 30);
  EXPECT_EQ(read.datos.cantidad1, Sample().cantidad1);
  EXPECT_TRUE(read.datos.desbloqueoNiveles);
}

// Random byte damage to a valid file: never a crash, and whatever is accepted re-encodes to a
// stream that reads back to the same values.
TEST(NrbfCorrupt, RandomDamageNeverCrashesAndAcceptedStreamsRoundTrip) {
  // A fixed seed gives the same damage on every run, so a failure can be repeated.
  std::mt19937 random(1212);
  const Bytes valid = Valid();
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    Bytes b = valid;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) b[random() % b.size()] = static_cast<uint8_t>(random());
    // About one round in eight is also cut, to a length from 0 to the full size; the + 1 makes the
    // full size possible.
    if (random() % 8 == 0) b.resize(random() % (b.size() + 1));
    const NrbfReadResult read = ReadDatosAGuardarNrbf(b);
    if (!read.ok) {
      EXPECT_FALSE(read.error.empty());
      continue;
    }
    ++accepted;
    const NrbfReadResult again = ReadDatosAGuardarNrbf(WriteDatosAGuardarNrbf(read.datos));
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.datos.coins, read.datos.coins);
    // Compared as bits because damage can turn exp into a NaN, which is not equal to itself.
    EXPECT_EQ(std::bit_cast<uint32_t>(again.datos.exp), std::bit_cast<uint32_t>(read.datos.exp));
  }
  // Damage confined to values and the library name is legal; some rounds must get through.
  EXPECT_GT(accepted, 0);
}

}  // namespace
