#include "trajectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct FieldCase {
    std::string text;
    std::int32_t value;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadIntegerField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ReadIntegerField, GivesTheValueThePupilGets)
{
    EXPECT_EQ(range::readIntegerField(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ReadIntegerField,
    ::testing::Values(
        FieldCase{"", 0},
        FieldCase{"800", 800},
        FieldCase{"  800", 800},
        FieldCase{"800 ", 800},
        FieldCase{"12a", 12},
        FieldCase{"27.5", 27},
        FieldCase{"-5", -5},
        FieldCase{"-12a", 12},  // the sign counts only when the whole text is a number
        FieldCase{"- 5", 0},
        FieldCase{"+7", 7},
        FieldCase{"$1F", 31},
        FieldCase{"0x10", 16},
        FieldCase{"-$10", -16},
        FieldCase{"$FFFFFFFF", -1},
        FieldCase{"abc", 0},
        FieldCase{"2147483647", 2147483647},
        FieldCase{"2147483648", INT32_MIN},
        FieldCase{"99999999999", 999999999}));

INSTANTIATE_TEST_SUITE_P(
    Quirks, ReadIntegerField,
    ::testing::Values(
        FieldCase{"   ", 0},
        FieldCase{"-", 0},
        FieldCase{"+", 0},
        FieldCase{"$", 0},
        FieldCase{"0x", 0},
        FieldCase{"-0x", 0},
        FieldCase{"x1f", 31},
        FieldCase{"X1F", 31},
        FieldCase{"0X7fffFFFF", 2147483647},
        FieldCase{"$ff", 255},
        FieldCase{"$fg", 15},
        FieldCase{"-$fg", 15},
        FieldCase{"0", 0},
        FieldCase{"007", 7},
        FieldCase{"-2147483648", INT32_MIN},
        FieldCase{"4294967295", 429496729},  // stops before the digit that could overflow
        FieldCase{"$80000000", INT32_MIN},   // gathered as unsigned, read back as signed
        FieldCase{"$123456789", 0x12345678},
        FieldCase{"--5", 0},
        FieldCase{"+-5", 0},
        FieldCase{"\t5", 0},             // only the plain blank is skipped
        FieldCase{"5\n", 5},
        FieldCase{" -5", -5},
        FieldCase{"-5 ", 5}));

// Text that is not ASCII is never a digit, a sign or a hexadecimal prefix.
INSTANTIATE_TEST_SUITE_P(
    NotAscii, ReadIntegerField,
    ::testing::Values(
        FieldCase{"восемьсот", 0},
        FieldCase{"800м", 800},
        FieldCase{"-800м", 800},
        FieldCase{"\xE2\x88\x92" "5", 0},   // U+2212 MINUS SIGN
        FieldCase{"\xEF\xBC\x95", 0},       // U+FF15 FULLWIDTH DIGIT FIVE
        FieldCase{"\xD9\xA5", 0},           // U+0665 ARABIC-INDIC DIGIT FIVE
        FieldCase{"\xD1\x85" "10", 0},      // Cyrillic "х" is no hexadecimal prefix
        FieldCase{"$\xD0\x90", 0},          // Cyrillic "А" is no hexadecimal digit
        FieldCase{"\xC2\xA0" "5", 0},       // no-break space is not skipped
        FieldCase{std::string("5\0" "5", 3), 5}));

}  // namespace
