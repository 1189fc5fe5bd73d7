// Reading and writing the game's fixed-position texts and its number rules.
#pragma once

#include <string>

namespace veldor {

// Rounds to the nearest whole number, halves to the even neighbour. A value
// beyond the range of int gives the nearer end of that range, NaN gives 0.
int RoundHalfEven(double value);

// The whole part of the number spelled by `length` characters of `text` from
// the 1-based position `first` (blanks and a sign allowed, as in "07" or "-1").
// Characters beyond the text read as nothing, which gives 0.
int NumberAt(const std::string& text, int first, int length);

// Hex keys "cc,rr": column in characters 1-2, row in characters 4-5.
int GridColumn(const std::string& grid);
int GridRow(const std::string& grid);
std::string MakeGrid(int column, int row);

// A counter's per-step value: the two-digit number in characters 3s-2, 3s-1.
int StepValue(const std::string& perStep, int step);

// Neighbour entry k (1..6) of a hex's Side text: the 11 characters from
// character 12k-11, "cc,rr:aa:bb"; empty beyond the end of the text.
std::string SideEntry(const std::string& side, int k);

// The two-number text of table Parameters: "-01,02". Each number is read
// within the 16-bit range, -32768 to kLargestTwoNumber.
inline constexpr int kLargestTwoNumber = 32767;
struct TwoNumbers {
  int german = 0;
  int russian = 0;
};
bool TwoNumberRead(const std::string& text, TwoNumbers& out);  // false when malformed
std::string TwoNumberWrite(int german, int russian);

// A single-precision value as plain text with up to seven significant digits
// and no trailing zeros: 4, 2.5, -0.5.
std::string FormatSingle(float value);

}  // namespace veldor
