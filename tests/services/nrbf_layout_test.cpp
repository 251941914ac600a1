// Byte layout of a written save file against a stream assembled by hand, record by record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/nrbf_reader.h"
#include "services/nrbf_writer.h"

namespace {

// Pins the save format byte by byte, in both directions. HandBuilt assembles five records as raw
// strings and SampleDatos holds the same values as a struct, so the two must be changed together.
// One test writes the struct and compares the result with the strings; the other feeds the strings
// to the reader, so a mistake shared by writer and reader cannot cancel itself out.
std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Length prefix (one byte, all names are short) followed by the text.
std::string Prefixed(const std::string& text) {
  // The single char holds the length, so text must stay below 128 bytes; the longest name here,
  // desbloqueoNiveles, has 17.
  return std::string(1, char(text.size())) + text;
}

struct Expected {
  std::string header, library, classRecord, values, end;
};

// The s suffix on the literals matters: it keeps embedded zero bytes, where a plain char pointer
// would end at the first one. Numbers are little-endian, so 1234 (0x04d2) becomes d2 04 00 00 and
// 1.5f (0x3fc00000) becomes 00 00 c0 3f.
Expected HandBuilt() {
  using namespace std::string_literals;
  Expected e;
  e.header =
      "\x00"s
      "\x01\x00\x00\x00"s
      "\xff\xff\xff\xff"s
      "\x01\x00\x00\x00"s
      "\x00\x00\x00\x00"s;
  e.library =
      "\x0c"s
      "\x02\x00\x00\x00"s
      "\x40"s
      "Resortera, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  e.classRecord =
      "\x05"s
      "\x01\x00\x00\x00"s +
      Prefixed("DatosAGuardar") + "\x0b\x00\x00\x00"s + Prefixed("coins") + Prefixed("cantidad1") +
      Prefixed("cantidad2") + Prefixed("cantidad3") + Prefixed("cantidad4") +
      Prefixed("cantidad5") + Prefixed("niveles") + Prefixed("nivel1") + Prefixed("exp") +
      Prefixed("requisitoUp") + Prefixed("desbloqueoNiveles") +
      std::string(11, '\x00') +  // all Primitive
      "\x08\x08\x08\x08\x08\x08\x08\x08"s
      "\x0b\x0b"s
      "\x01"s +             // Int32, Single, Boolean
      "\x02\x00\x00\x00"s;  // LibraryId
  e.values =
      "\xd2\x04\x00\x00"s  // coins 1234
      "\x01\x00\x00\x00"s  // cantidad1 1
      "\x02\x00\x00\x00"s  // cantidad2 2
      "\x03\x00\x00\x00"s  // cantidad3 3
      "\x00\x00\x00\x00"s  // cantidad4 0
      "\xff\xff\xff\xff"s  // cantidad5 -1
      "\x07\x00\x00\x00"s  // niveles 7
      "\x04\x03\x02\x01"s  // nivel1 0x01020304
      "\x00\x00\xc0\x3f"s  // exp 1.5
      "\x00\x00\xc8\x42"s  // requisitoUp 100
      "\x01"s;             // desbloqueoNiveles true
  e.end = "\x0b"s;
  return e;
}

DatosAGuardar SampleDatos() {
  DatosAGuardar datos;
  datos.coins = 1234;
  datos.cantidad1 = 1;
  datos.cantidad2 = 2;
  datos.cantidad3 = 3;
  datos.cantidad4 = 0;
  datos.cantidad5 = -1;
  datos.niveles = 7;
  // Four different bytes, so a swapped byte order shows up in the file.
  datos.nivel1 = 0x01020304;
  datos.exp = 1.5f;
  datos.requisitoUp = 100.0f;
  datos.desbloqueoNiveles = true;
  return datos;
}

TEST(NrbfLayout, WrittenFileMatchesHandBuiltRecords) {
  const Expected e = HandBuilt();
  // Record offsets and sizes of the five records.
  EXPECT_EQ(e.header.size(), 17u);
  EXPECT_EQ(e.library.size(), 70u);
  EXPECT_EQ(e.classRecord.size(), 154u);
  EXPECT_EQ(e.values.size(), 41u);
  // Each offset is the sum of the sizes before it: 17 + 70 = 87, 87 + 154 = 241, 241 + 41 = 282,
  // plus one end byte gives 283.
  const size_t libraryAt = 17, classAt = 87, valuesAt = 241, endAt = 282, total = 283;

  const std::vector<uint8_t> written = WriteDatosAGuardarNrbf(SampleDatos());
  // Stops the test on a wrong size, because the indexing below relies on it.
  ASSERT_EQ(written.size(), total);
  EXPECT_EQ(written[0], 0x00);
  EXPECT_EQ(written[libraryAt], 0x0c);
  EXPECT_EQ(written[classAt], 0x05);
  EXPECT_EQ(written[endAt], 0x0b);

  const std::vector<uint8_t> expected =
      Bytes(e.header + e.library + e.classRecord + e.values + e.end);
  ASSERT_EQ(expected.size(), total);
  for (size_t i = 0; i < total; ++i) {
    ASSERT_EQ(written[i], expected[i]) << "first difference at offset " << i;
  }
  EXPECT_EQ(std::vector<uint8_t>(written.begin() + valuesAt, written.begin() + endAt),
            Bytes(e.values));
}

TEST(NrbfLayout, HandBuiltStreamDecodes) {
  const Expected e = HandBuilt();
  const std::vector<uint8_t> bytes = Bytes(e.header + e.library + e.classRecord + e.values + e.end);
  const NrbfReadResult read = ReadDatosAGuardarNrbf(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  const DatosAGuardar sample = SampleDatos();
  EXPECT_EQ(read.datos.coins, sample.coins);
  EXPECT_EQ(read.datos.cantidad5, -1);
  EXPECT_EQ(read.datos.nivel1, 0x01020304);
  EXPECT_EQ(read.datos.exp, 1.5f);
  EXPECT_EQ(read.datos.requisitoUp, 100.0f);
  EXPECT_TRUE(read.datos.desbloqueoNiveles);
}

}  // namespace
