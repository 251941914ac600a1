// Values through the writer and the reader: every int32 and every float bit pattern the
// format can hold comes back bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "services/nrbf_reader.h"
#include "services/nrbf_writer.h"

namespace {

// Sends chosen values through the writer and straight back through the reader, in memory, and
// compares the results. Each table row becomes one test that fills a record, writes it, reads it
// and checks integers by value and floats by bit pattern. The rows leave the boolean true, so a
// separate test covers false.
struct RoundTripCase {
  const char* name;
  // In the order coins, cantidad1 to cantidad5, niveles, nivel1; the test's two member lists must
  // keep the same order.
  int32_t ints[8];
  // Bits rather than floats, since NaN never equals itself and -0.0 equals 0.0, so a float
  // comparison would fail on the first and miss a lost sign on the second.
  uint32_t expBits;
  uint32_t requisitoBits;
};

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

const RoundTripCase kCases[] = {
    {"ordinary",
     {37, 2, 0, 5, 1, 3, 4, 2},
     std::bit_cast<uint32_t>(12.25f),
     std::bit_cast<uint32_t>(100.0f)},
    {"zero", {0, 0, 0, 0, 0, 0, 0, 0}, 0x00000000u, 0x00000000u},
    {"negative",
     {-1, -2, -3, -4, -5, -6, -7, -8},
     std::bit_cast<uint32_t>(-0.5f),
     0x80000000u /* -0.0 */},
    {"int extremes",
     {kMin, kMax, kMin, kMax, kMin + 1, kMax - 1, kMin, kMax},
     std::bit_cast<uint32_t>(std::numeric_limits<float>::max()),
     std::bit_cast<uint32_t>(std::numeric_limits<float>::lowest())},
    {"tiny floats",
     {1, 1, 1, 1, 1, 1, 1, 1},
     std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min()),
     std::bit_cast<uint32_t>(std::numeric_limits<float>::min())},
    {"infinities", {0, 0, 0, 0, 0, 0, 0, 0}, 0x7f800000u, 0xff800000u},
    {"NaN payloads", {0, 0, 0, 0, 0, 0, 0, 0}, 0x7fc00000u, 0xffa00001u},
};

class NrbfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(NrbfRoundTrip, ValuesComeBackBitForBit) {
  const RoundTripCase& c = GetParam();
  DatosAGuardar datos;
  // Pointers into datos let one loop fill the eight separately named members.
  int32_t* ints[] = {&datos.coins,     &datos.cantidad1, &datos.cantidad2, &datos.cantidad3,
                     &datos.cantidad4, &datos.cantidad5, &datos.niveles,   &datos.nivel1};
  for (int i = 0; i < 8; ++i) *ints[i] = c.ints[i];
  datos.exp = std::bit_cast<float>(c.expBits);
  datos.requisitoUp = std::bit_cast<float>(c.requisitoBits);
  datos.desbloqueoNiveles = true;

  const NrbfReadResult read = ReadDatosAGuardarNrbf(WriteDatosAGuardarNrbf(datos));
  ASSERT_TRUE(read.ok) << read.error;
  const int32_t got[] = {read.datos.coins,     read.datos.cantidad1, read.datos.cantidad2,
                         read.datos.cantidad3, read.datos.cantidad4, read.datos.cantidad5,
                         read.datos.niveles,   read.datos.nivel1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], c.ints[i]) << "int member " << i;
  EXPECT_EQ(std::bit_cast<uint32_t>(read.datos.exp), c.expBits);
  EXPECT_EQ(std::bit_cast<uint32_t>(read.datos.requisitoUp), c.requisitoBits);
  EXPECT_TRUE(read.datos.desbloqueoNiveles);
}

INSTANTIATE_TEST_SUITE_P(Values, NrbfRoundTrip, ::testing::ValuesIn(kCases), [](const auto& test) {
  std::string name = test.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

TEST(NrbfRoundTripBoolean, FalseIsWrittenAsZeroAndReadBack) {
  DatosAGuardar datos;
  datos.desbloqueoNiveles = false;
  const std::vector<uint8_t> bytes = WriteDatosAGuardarNrbf(datos);
  // The boolean is the last value and one end-record byte follows it, so it sits second from the
  // end.
  EXPECT_EQ(bytes[bytes.size() - 2], 0x00);
  const NrbfReadResult read = ReadDatosAGuardarNrbf(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_FALSE(read.datos.desbloqueoNiveles);
}

}  // namespace
