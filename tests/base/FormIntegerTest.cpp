// The entry forms' reading of one field, without any window.
#include "base/FormInteger.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(FormIntegerTest, ReadsLikeAStreamWithBlankFieldsAsZero)
{
    struct Case {
        const char* text;
        int value;
    };
    // Leading white space is skipped, then one sign and the digits up to the first other character
    // are taken: "12.9" gives 12, "4 5" gives 4. No digit gives 0, and values beyond int stop at
    // INT_MIN or INT_MAX.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {" \t\r\n\v\f", 0},
        {"0", 0},
        {"7", 7},
        {"  42", 42},
        {"7x", 7},
        {"x7", 0},
        {"4 5", 4},
        {"+12", 12},
        {"-3", -3},
        {"+", 0},
        {"-", 0},
        {"+-5", 0},
        {"007", 7},
        {"12.9", 12},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999999x", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(readFormInteger(c.text), c.value);
    }
    // A null pointer counts as a blank field.
    EXPECT_EQ(readFormInteger(nullptr), 0);
}

}  // namespace
