// The game's die: uniform numbers in [0, 1), injectable for tests.
#pragma once

#include <cstdint>
#include <random>

namespace veldor {

struct Game;

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double Next() = 0;  // uniform in [0, 1)
};

// The program's generator, seeded once from the clock at start-up.
class ClockRandom final : public RandomSource {
 public:
  explicit ClockRandom(std::uint64_t seed) : engine_(seed) {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

// A die: the whole part of 6 × r + 1, 1 to 6.
int RollDie(Game& game);

// The whole part of n × r + 1, 1 to n.
int PickOneOf(Game& game, int n);

}  // namespace veldor
