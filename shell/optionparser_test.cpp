/*
 * Declares one flag with an alias, a string value, a checked numeric value and a list, then feeds
 * each case's arguments to parse(). It checks either the filled variables with an empty stderr, or
 * false with the two-line refusal. Further checks cover given() across aliases, refuse() returning
 * ExitUsage, and the ranges that wholeNumber accepts.
 */
#include "optionparser.h"

#include "exitcodes.h"

#include <gtest/gtest.h>

namespace umb {
namespace {

// One command line and its outcome; the defaults match the variables' starting values in the test
// body, so an option left off the line leaves its field as it was.
struct ParseCase {
    const char *name;
    std::vector<std::string> args;
    std::string refusal; // empty: accepted
    std::string rtf = {};
    // 30 is the starting value of hops, so a case without --hops expects it unchanged.
    long hops = 30;
    std::vector<std::string> addresses = {};
    bool help = false;
};

void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class OptionParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionParsing, FillsOrRefuses)
{
    const ParseCase &c = GetParam();
    bool help = false;
    std::string rtf;
    long hops = 30;
    std::vector<std::string> addresses;
    OptionParser parser("prog");
    parser.flag({"--help", "-h"}, help);
    parser.value("--rtf", rtf, "--rtf needs a file name");
    // The accept form: a refused value leaves hops as it was (value_or) and returns false, which
    // makes parse() refuse with the option's message.
    parser.value("--hops", [&](std::string_view v) {
        const auto n = wholeNumber(v, 5, 50);
        hops = n.value_or(hops);
        return n.has_value();
    }, "--hops needs a whole number from 5 to 50");
    parser.list("--ripe", addresses);

    ::testing::internal::CaptureStderr();
    // Only stderr is captured; a refusal must go there and nowhere else.
    const bool accepted = parser.parse(c.args);
    const std::string err = ::testing::internal::GetCapturedStderr();

    if (c.refusal.empty()) {
        EXPECT_TRUE(accepted) << err;
        EXPECT_EQ(err, "");
        EXPECT_EQ(rtf, c.rtf);
        EXPECT_EQ(hops, c.hops);
        EXPECT_EQ(addresses, c.addresses);
        EXPECT_EQ(help, c.help);
    } else {
        EXPECT_FALSE(accepted);
        // The refusal and the hint share one fixed shape, "prog: MESSAGE" then "Try 'prog
        // --help'.", each ended by a newline.
        EXPECT_EQ(err, "prog: " + c.refusal + "\nTry 'prog --help'.\n");
    }
}

// Worked outcomes: "--rtf -" takes "-" as the value; a list stops at the next "--" argument, so "a
// b --hops 7" gives two addresses and hops 7. The string form refuses "--rtf=" with its bare
// message, while the accept form is handed "" and answers ", not ''". "--help=yes" is refused
// because a flag takes no value, and a bare word counts as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionParsing,
    ::testing::Values(
        ParseCase{"Nothing", {}, ""},
        ParseCase{"ValueAfterName", {"--hops", "10", "--rtf", "a.rtf"}, "", "a.rtf", 10},
        ParseCase{"ValueAfterEquals", {"--hops=12", "--rtf=b.rtf"}, "", "b.rtf", 12},
        ParseCase{"ValueMayLookLikeAnOption", {"--rtf", "-"}, "", "-"},
        ParseCase{"Alias", {"-h"}, "", {}, 30, {}, true},
        ParseCase{"ListUpToNextOption", {"--ripe", "a", "b", "--hops", "7"}, "", {}, 7, {"a", "b"}},
        ParseCase{"ListMayBeEmpty", {"--ripe"}, ""},
        ParseCase{"Unknown", {"--bogus"}, "unknown option '--bogus'"},
        ParseCase{"UnknownWithValue", {"--bogus=1"}, "unknown option '--bogus'"},
        ParseCase{"MissingValue", {"--rtf"}, "--rtf needs a file name"},
        ParseCase{"EmptyValue", {"--rtf="}, "--rtf needs a file name"},
        ParseCase{"EmptyValueJudgedByTheOption", {"--hops", ""}, "--hops needs a whole number from 5 to 50, not ''"},
        ParseCase{"RejectedValue", {"--hops", "4"}, "--hops needs a whole number from 5 to 50, not '4'"},
        ParseCase{"TrailingGarbage", {"--hops=10x"}, "--hops needs a whole number from 5 to 50, not '10x'"},
        ParseCase{"FlagWithValue", {"--help=yes"}, "--help takes no value"},
        ParseCase{"BareWord", {"host"}, "unknown option 'host'"}),
    [](const auto &info) { return std::string(info.param.name); });

// given() answers for any alias of an option that was used, is false for a declared option that
// was left out, and is also false for a name never declared.
TEST(OptionParser, KnowsWhatWasGivenByAnyName)
{
    bool help = false;
    std::string rtf;
    OptionParser parser("prog");
    parser.flag({"--help", "-h"}, help);
    parser.value("--rtf", rtf, "--rtf needs a file name");
    ASSERT_TRUE(parser.parse({"-h"}));
    EXPECT_TRUE(parser.given("--help"));
    EXPECT_TRUE(parser.given("-h"));
    EXPECT_FALSE(parser.given("--rtf"));
    EXPECT_FALSE(parser.given("--nothing"));
}

TEST(OptionParser, RefusalIsAUsageError)
{
    ::testing::internal::CaptureStderr();
    // refuse() works without parse() and without any declared options: it needs only the program
    // name.
    EXPECT_EQ(OptionParser("prog").refuse("one job at a time"), ExitUsage);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "prog: one job at a time\nTry 'prog --help'.\n");
}

struct NumberCase {
    const char *text;
    std::optional<long> value;
};

class WholeNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumber, DigitsInRangeOnly)
{
    EXPECT_EQ(wholeNumber(GetParam().text, 5, 50), GetParam().value) << GetParam().text;
}

// Leading zeros are allowed ("05" is 5). A sign, a space, an empty text, a number outside [5, 50]
// and digits too many for a long are all refused, never wrapped.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumber,
                         ::testing::Values(NumberCase{"5", 5}, NumberCase{"50", 50}, NumberCase{"05", 5},
                                           NumberCase{"4", {}}, NumberCase{"51", {}}, NumberCase{"-30", {}},
                                           NumberCase{"+10", {}}, NumberCase{" 10", {}}, NumberCase{"10 ", {}},
                                           NumberCase{"", {}}, NumberCase{"4294967326", {}},
                                           NumberCase{"99999999999999999999999", {}}));

} // namespace
} // namespace umb
