/*
 * Parses command-line options against registered names. Each registration stores a callback bound
 * to the caller's variable, so those variables must outlive parsing. parse walks the arguments,
 * looks each one up, marks it given and feeds its values to the callback. It prints a usage
 * message and stops at the first error. wholeNumber checks numeric option values.
 */
#include "optionparser.h"

#include "exitcodes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace umb {

OptionParser::OptionParser(std::string program)
    : m_program(std::move(program))
{
}

void OptionParser::flag(std::initializer_list<std::string_view> names, bool &set)
{
    // A flag can have several names, all leading to the same option; the callback ignores its
    // argument and only sets the bool.
    m_options.push_back({{names.begin(), names.end()}, Kind::Flag, [&set](std::string_view) {
                             set = true;
                             return true;
                         }, {}});
}

void OptionParser::value(std::string_view name, std::string &out, std::string refusal)
{
    // Copies the value into out, so a later occurrence of the option overwrites an earlier one.
    m_options.push_back({{std::string(name)}, Kind::Value, [&out](std::string_view v) {
                             out = v;
                             return true;
                         }, std::move(refusal), false, true});
}

void OptionParser::value(std::string_view name, Accept accept, std::string refusal)
{
    // accept decides whether a value is valid; returning false makes parse print the refusal
    // followed by the rejected value.
    m_options.push_back({{std::string(name)}, Kind::Value, std::move(accept), std::move(refusal)});
}

void OptionParser::list(std::string_view name, std::vector<std::string> &out)
{
    // Each value is appended, so repeated use of the option accumulates values.
    m_options.push_back({{std::string(name)}, Kind::List, [&out](std::string_view v) {
                             out.emplace_back(v);
                             return true;
                         }, {}});
}

OptionParser::Option *OptionParser::find(std::string_view name)
{
    // If a name is registered twice, the first option with it wins.
    for (Option &o : m_options)
        if (std::find(o.names.begin(), o.names.end(), name) != o.names.end())
            return &o;
    return nullptr;
}

const OptionParser::Option *OptionParser::find(std::string_view name) const
{
    // Reuses the non-const lookup; the result is returned as const, so nothing is modified through
    // it.
    return const_cast<OptionParser *>(this)->find(name);
}

bool OptionParser::given(std::string_view name) const
{
    const Option *o = find(name);
    return o && o->given;
}

int OptionParser::refuse(const std::string &message) const
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", m_program.c_str(), message.c_str(), m_program.c_str());
    return ExitUsage;
}

bool OptionParser::parse(int argc, char **argv)
{
    // Skips the program name in argv[0]; min keeps argc 0 from producing a reversed range.
    return parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

bool OptionParser::parse(const std::vector<std::string> &args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only arguments starting with "--" split at the first '=': "--out=a=b" gives name "--out"
        // and value "a=b".
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        Option *option = find(arg);
        if (!option) {
            refuse("unknown option '" + std::string(arg) + "'");
            return false;
        }
        // Marked before the value is checked, so given reports true even for an option whose value
        // was refused.
        option->given = true;
        switch (option->kind) {
        case Kind::Flag:
            if (inlineValue) {
                refuse(std::string(arg) + " takes no value");
                return false;
            }
            option->take({});
            break;
        case Kind::Value: {
            // Without '=', the next argument is taken as the value even if it begins with "--".
            if (!inlineValue && i + 1 < args.size())
                inlineValue = args[++i];
            if (!inlineValue || (inlineValue->empty() && option->refuseEmpty)) {
                refuse(option->refusal);
                return false;
            }
            if (!option->take(*inlineValue)) {
                refuse(option->refusal + ", not '" + std::string(*inlineValue) + "'");
                return false;
            }
            break;
        }
        case Kind::List:
            if (inlineValue)
                option->take(*inlineValue);
            // A list takes the following arguments until one starts with "--"; with none, it
            // records nothing but is still marked given.
            while (i + 1 < args.size() && !args[i + 1].starts_with("--"))
                option->take(args[++i]);
            break;
        }
    }
    return true;
}

std::optional<long> wholeNumber(std::string_view text, long min, long max)
{
    // Requiring a leading digit refuses signs and spaces; from_chars would otherwise accept a
    // minus sign.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters, overflow of long and values outside min..max all give no value; "12x"
    // stops parsing early and fails.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace umb
