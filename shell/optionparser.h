#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace umb {

// The command line of a headless run: "--name", "--name VALUE" and
// "--name=VALUE". Options are declared with the variable they fill; parse()
// reads all arguments and refuses the first wrong one with
//   PROGRAM: MESSAGE
//   Try 'PROGRAM --help'.
// on stderr, so every program answers a bad option the same way (ExitUsage).
class OptionParser {
public:
    // Takes a value; false refuses it.
    using Accept = std::function<bool(std::string_view value)>;

    explicit OptionParser(std::string program);

    // Names are the option and its aliases, e.g. {"--help", "-h"}.
    void flag(std::initializer_list<std::string_view> names, bool &set);
    // An option with one value (which may start with "-"); refusal says
    // what the option needs. The first form refuses an empty value, the
    // second hands every value, empty ones too, to accept.
    void value(std::string_view name, std::string &out, std::string refusal);
    void value(std::string_view name, Accept accept, std::string refusal);
    // An option followed by any number of values, up to the next "--" argument.
    void list(std::string_view name, std::vector<std::string> &out);

    // False after printing the refusal. args exclude the program name.
    bool parse(const std::vector<std::string> &args);
    bool parse(int argc, char **argv);

    // Whether the option was on the command line (any of its names).
    bool given(std::string_view name) const;

    // Prints PROGRAM: MESSAGE and the hint to stderr; returns ExitUsage.
    int refuse(const std::string &message) const;

    const std::string &program() const { return m_program; }

private:
    enum class Kind { Flag, Value, List };
    struct Option {
        std::vector<std::string> names;
        Kind kind;
        std::function<bool(std::string_view)> take;
        std::string refusal;
        bool given = false;
        bool refuseEmpty = false;
    };
    Option *find(std::string_view name);
    const Option *find(std::string_view name) const;

    std::string m_program;
    std::vector<Option> m_options;
};

// A decimal whole number in [min, max], digits only (no sign, no spaces).
std::optional<long> wholeNumber(std::string_view text, long min, long max);

} // namespace umb
