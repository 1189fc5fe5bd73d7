#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/text_fields.h"

namespace veldor {
namespace {

// Halves go to the even neighbour; what no int holds ends at the nearer end
// of the range instead of being undefined.
TEST(Rounding, HalvesToEvenAndSaturatesBeyondTheRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const double kInfinity = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    int rounded;
  } cases[] = {
      {0.5, 0},           {1.5, 2},          {2.5, 2},          {-0.5, 0},          {-1.5, -2},
      {-2.5, -2},         {2.4999, 2},       {1.6, 2},          {3e9, kMax},        {-3e9, kMin},
      {2147483647.4, kMax}, {2147483647.5, kMax}, {-2147483648.4, kMin}, {-2147483648.6, kMin},
      {kInfinity, kMax},  {-kInfinity, kMin}, {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace veldor
