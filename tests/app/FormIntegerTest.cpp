// The entry forms' reading of one field, without any window.
#include "app/FormInteger.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Runs a table of texts through readFormInteger and checks the returned int together with the flag
// that tells a blank field from one holding unreadable text.
TEST(FormIntegerTest, ReadsLikeAStreamAndTellsWhiteSpaceFromANumber)
{
    struct Case {
        const char* text;
        int value;
        bool empty;
    };
    // Out-of-range texts stop at the nearer int limit, so 2147483648 gives INT_MAX. "+-5" gives 0
    // but does not count as empty.
    const Case cases[] = {
        {"", 0, true},
        {"   ", 0, true},
        {" \t\r\n\v\f", 0, true},
        {"0", 0, false},
        {"7", 7, false},
        {"  42", 42, false},
        {"7x", 7, false},
        {"x7", 0, false},
        {"4 5", 4, false},
        {"+12", 12, false},
        {"-3", -3, false},
        {"+", 0, false},
        {"-", 0, false},
        {"+-5", 0, false},
        {"007", 7, false},
        {"12.9", 12, false},
        {"2147483647", INT_MAX, false},
        {"2147483648", INT_MAX, false},
        {"-2147483648", INT_MIN, false},
        {"-2147483649", INT_MIN, false},
        {"99999999999999999999999999999", INT_MAX, false},
        {"-99999999999999999999999999999x", INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails.
        bool empty = !c.empty;
        EXPECT_EQ(readFormInteger(c.text, empty), c.value);
        EXPECT_EQ(empty, c.empty);
    }
    // A null text must set the flag, hence the false start.
    bool empty = false;
    EXPECT_EQ(readFormInteger(nullptr, empty), 0);
    EXPECT_TRUE(empty);
}

}  // namespace
