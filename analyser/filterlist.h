#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>

namespace umb {

// The check list of element filters (the window's CheckListBox): 18 items
// whose positions matter, since the default preset checks by position. The
// states are atomic: the window ticks items while an analysis on a worker
// thread reads them afresh at every writer call.
class FilterList {
public:
    static constexpr int Count = 18;
    static const std::array<std::string_view, Count> &captions();

    // Whether the item with this caption (letter case ignored) is checked;
    // false when there is no such item.
    bool FilterChecked(std::string_view caption) const;

    bool checked(int position) const;
    void setChecked(int position, bool on);
    void setAll(bool on);
    // The "Default ON" preset: only Body, Font, Marcue and Query Info.
    void setDefault();

    // Applies a command-line selection: "all", "default", "none" or captions
    // separated by commas (letter case ignored). On an unknown caption
    // returns false, names it in error and leaves the states unchanged.
    bool select(std::string_view selection, std::string *error);

private:
    std::array<std::atomic<bool>, Count> m_checked{};
};

} // namespace umb
