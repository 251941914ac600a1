// FloatToChars and FloatFromChars stand in for the floating-point std::to_chars and
// std::from_chars where the C++ library lacks them (the browser build), so the preference file
// and every number the game writes keep one format on both builds: here they are held to the
// desktop library's own results, on chosen edge cases and on a seeded sweep of bit patterns.
#include "platform/core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

template <class T>
std::string Standard(T value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

template <class T>
std::string Ours(T value) {
  char buffer[64];
  const auto result = FloatToChars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

template <class T>
std::vector<T> EdgeValues() {
  using L = std::numeric_limits<T>;
  return {T(0),           -T(0),       T(1),         T(-1),           T(10),
          T(100),         T(1e6),      T(1234567),   T(0.1),          T(0.55),
          T(-0.001),      T(1e-5),     T(123.456),   T(1e21),         L::min(),
          L::max(),       L::lowest(), L::epsilon(), L::denorm_min(), L::infinity(),
          -L::infinity(), T(0.3),      T(2.5),       T(9.999999e9),   T(1e15),
          T(1e16),        T(65536),    T(1) / T(3)};
}

TEST(FloatChars, WritesWhatTheStandardLibraryWritesForEdgeValues) {
  for (float v : EdgeValues<float>()) EXPECT_EQ(Ours(v), Standard(v)) << "float " << v;
  for (double v : EdgeValues<double>()) EXPECT_EQ(Ours(v), Standard(v)) << "double " << v;
}

TEST(FloatChars, WritesWhatTheStandardLibraryWritesForSeededBitPatterns) {
  std::mt19937_64 random(20270103);
  int floatsDiffering = 0, doublesDiffering = 0;
  for (int i = 0; i < 50000; ++i) {
    const auto f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (!std::isnan(f) && Ours(f) != Standard(f) && ++floatsDiffering <= 5)
      ADD_FAILURE() << "float bits " << std::bit_cast<uint32_t>(f) << ": " << Ours(f) << " vs "
                    << Standard(f);
    const auto d = std::bit_cast<double>(random());
    if (!std::isnan(d) && Ours(d) != Standard(d) && ++doublesDiffering <= 5)
      ADD_FAILURE() << "double bits " << std::bit_cast<uint64_t>(d) << ": " << Ours(d) << " vs "
                    << Standard(d);
  }
  EXPECT_EQ(floatsDiffering, 0);
  EXPECT_EQ(doublesDiffering, 0);
}

TEST(FloatChars, NanKeepsItsSign) {
  EXPECT_EQ(Ours(std::numeric_limits<float>::quiet_NaN()), "nan");
  EXPECT_EQ(Ours(-std::numeric_limits<double>::quiet_NaN()), "-nan");
}

TEST(FloatChars, RefusesABufferTooSmall) {
  char buffer[4];
  const auto result = FloatToChars(buffer, buffer + sizeof buffer, 0.123456f);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

struct ReadCase {
  const char* text;
};

class FloatFromCharsTest : public ::testing::TestWithParam<ReadCase> {};

// Value, consumed length and error as the standard library's from_chars gives them.
template <class T>
void ExpectSameReading(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  T ours = T(42), standard = T(42);
  const auto a = FloatFromChars(first, last, ours);
  const auto b = std::from_chars(first, last, standard);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  if (std::isnan(standard)) {
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    EXPECT_EQ(std::signbit(ours), std::signbit(standard)) << '"' << text << '"';
  } else {
    EXPECT_EQ(std::bit_cast<Bits>(ours), std::bit_cast<Bits>(standard)) << '"' << text << '"';
  }
}

TEST_P(FloatFromCharsTest, ReadsAsTheStandardLibraryReads) {
  ExpectSameReading<float>(GetParam().text);
  ExpectSameReading<double>(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FloatFromCharsTest,
    ::testing::Values(ReadCase{"0"}, ReadCase{"-0"}, ReadCase{"1.5"}, ReadCase{"0.55"},
                      ReadCase{"1e+20"}, ReadCase{"1E-3"}, ReadCase{".5"}, ReadCase{"5."},
                      ReadCase{"1e"}, ReadCase{"1e+"}, ReadCase{"2.5x"}, ReadCase{"+1"},
                      ReadCase{" 1"}, ReadCase{""}, ReadCase{"-"}, ReadCase{"."}, ReadCase{"inf"},
                      ReadCase{"-Infinity"}, ReadCase{"infinit"}, ReadCase{"nan"},
                      ReadCase{"-nan(123)"}, ReadCase{"nan(abc"}, ReadCase{"0x10"},
                      ReadCase{"1e400"}, ReadCase{"-1e400"}, ReadCase{"1e-400"}, ReadCase{"1e-40"},
                      ReadCase{"3.4028236e38"}, ReadCase{"00012.50"}, ReadCase{"1.17549435e-38"}));

TEST(FloatChars, EveryWrittenFloatReadsBackToItself) {
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    const auto f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (!std::isfinite(f)) continue;
    const std::string text = Ours(f);
    float back = 0;
    const auto result = FloatFromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ec, std::errc()) << text;
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
  }
}

}  // namespace
