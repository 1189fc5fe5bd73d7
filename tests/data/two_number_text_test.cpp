/*
 * Checks that TwoNumberWrite and TwoNumberRead carry a signed pair of numbers as comma-separated
 * text both ways, and that text that is not exactly two integers is refused.
 */
#include <gtest/gtest.h>

#include "data/text_fields.h"

namespace veldor {
namespace {

TEST(TwoNumberText, WritesTwoDigitsWithSignAndReadsBack) {
  struct Case {
    int german, russian;
    const char* text;
  };
  // Each number is padded to at least two digits, with the minus sign before the padding; the 100
  // shows that a wider number is kept whole.
  const Case cases[] = {{-1, 2, "-01,02"}, {2, 0, "02,00"}, {0, 1, "00,01"}, {3, 12, "03,12"}, {-12, 100, "-12,100"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TwoNumberWrite(c.german, c.russian), c.text);
    TwoNumbers read;
    EXPECT_TRUE(TwoNumberRead(c.text, read)) << c.text;
    EXPECT_EQ(read.german, c.german) << c.text;
    EXPECT_EQ(read.russian, c.russian) << c.text;
  }
}

TEST(TwoNumberText, SplitsAtTheFirstCommaAndAllowsLeadingZeros) {
  TwoNumbers read;
  ASSERT_TRUE(TwoNumberRead("-0002,0000001", read));
  EXPECT_EQ(read.german, -2);
  EXPECT_EQ(read.russian, 1);
  ASSERT_TRUE(TwoNumberRead("1,-2", read));
  EXPECT_EQ(read.german, 1);
  EXPECT_EQ(read.russian, -2);
}

TEST(TwoNumberText, RefusesWhatIsNotTwoNumbers) {
  for (const char* text : {"", "0102", "01,", ",02", "a1,02", "01,02,03", "01;02", "1.5,2", "-,1", "99999,1"}) {
    // Both fields start at 7, so a refused read that still wrote into the struct shows up as a
    // changed german value.
    TwoNumbers read{7, 7};
    EXPECT_FALSE(TwoNumberRead(text, read)) << text;
    EXPECT_EQ(read.german, 7) << text;
  }
}

}  // namespace
}  // namespace veldor
