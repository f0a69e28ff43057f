/*
 * Unit tests for three policy pieces: the two option lists and their standard sets, the request
 * verdict computed from a policy built out of both lists' check states, and the parsing of a proxy
 * port typed as text. The verdict tests form a parameterised table where each row names a case,
 * gives the checked download and interface items, and describes one request by kind, scheme and
 * path. Each row then states whether the request is blocked and which Cache-Control value is
 * added. An empty Cache-Control means none is added.
 */
#include "browseroptions.h"
#include "proxyport.h"
#include "requestpolicy.h"

#include <gtest/gtest.h>

#include <set>

namespace umb {
namespace {

// The first checks pin list positions to their settings keys, so inserting or reordering an item
// shows up here.
TEST(BrowserOptions, ListsMatchTheSettingsKeysAndStandardSets)
{
    EXPECT_EQ(DownloadOptions[download::DontExecuteScripts].caption, "Dont execute scripts");
    EXPECT_EQ(DownloadOptions[download::WorkOffline].caption, "Work offline");
    EXPECT_EQ(InterfaceOptions[28].caption, "Force User Activation On ActiveX Java");
    EXPECT_EQ(InterfaceOptions[16].element, "EmableImeLocalLanguages");
    std::set<std::string_view> captions;
    for (const auto &o : DownloadOptions)
        captions.insert(o.caption);
    for (const auto &o : InterfaceOptions)
        captions.insert(o.caption);
    // Both lists share one settings namespace, so every caption must be distinct: 19 + 29 = 48
    // distinct strings.
    EXPECT_EQ(captions.size(), DownloadOptionCount + InterfaceOptionCount);
    for (const auto &o : InterfaceOptions)
        EXPECT_FALSE(o.howHere.empty()) << o.caption;

    // to_string prints bit 0 rightmost, so the trailing "111" are Images, Videos and BGSounds, and
    // the lone 1 nine places from the right is bit 9, CheckPageResynchronize.
    EXPECT_EQ(standardDownloadStates().to_string(), "0000000001000000111");
    EXPECT_EQ(standardInterfaceStates().count(), 10u);
    EXPECT_TRUE(standardInterfaceStates().test(28));
    EXPECT_FALSE(standardInterfaceStates().test(0));
}

struct RequestCase {
    const char *name;
    DownloadStates download;
    InterfaceStates ui;
    RequestKind kind;
    const char *scheme;
    const char *path;
    bool block;
    const char *cacheControl;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const RequestCase &c, std::ostream *os) { *os << c.name; }

class Requests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Requests, Verdict)
{
    const RequestCase &c = GetParam();
    // The policy is rebuilt from the two bitsets for every case, so each row is judged alone.
    const RequestVerdict v = judgeRequest(RequestPolicy::from(c.download, c.ui), c.kind, c.scheme, c.path);
    EXPECT_EQ(v.block, c.block);
    EXPECT_EQ(v.cacheControl, c.cacheControl);
}

// Sets only the given item numbers; an empty list gives every download item unchecked.
DownloadStates with(std::initializer_list<std::size_t> items)
{
    DownloadStates s;
    for (std::size_t i : items)
        s.set(i);
    return s;
}

const DownloadStates kMedia = with({download::Images, download::Videos, download::BGSounds});

// The third argument names each instantiated test after the row's name, so names must stay unique
// and made of letters, digits and underscores. The rows show the rules: an unchecked media item
// blocks its kind, with the extension deciding sound or video, including an upper-case ".MP3". The
// frame item blocks sub-frames but never the main frame. Offline modes block network schemes but
// not "file". The cache items add a header only to pages or, for ignore-cache, to every non-file
// request. The untrusted-protocol item blocks "gopher" but lets "data" through.
INSTANTIATE_TEST_SUITE_P(
    Policy, Requests,
    ::testing::Values(
        RequestCase{"image_loads_when_checked", kMedia, {}, RequestKind::Image, "http", "/a.png", false, ""},
        RequestCase{"image_blocked_when_unchecked", {}, {}, RequestKind::Image, "http", "/a.png", true, ""},
        RequestCase{"sound_blocked_video_loads", with({download::Videos}), {}, RequestKind::Media, "http",
                    "/bg.MP3", true, ""},
        RequestCase{"video_of_sound_only_blocked", with({download::BGSounds}), {}, RequestKind::Media, "http",
                    "/clip.webm", true, ""},
        RequestCase{"sound_of_sound_only_loads", with({download::BGSounds}), {}, RequestKind::Media, "http",
                    "/bg.ogg", false, ""},
        RequestCase{"frame_blocked", with({download::DontDownloadFrame}), {}, RequestKind::SubFrame, "http", "/f",
                    true, ""},
        RequestCase{"main_frame_never_blocked_by_frame_item", with({download::DontDownloadFrame}), {},
                    RequestKind::MainFrame, "http", "/", false, ""},
        RequestCase{"object_blocked", with({download::DontDownloadActiveX}), {}, RequestKind::Object, "https",
                    "/x.swf", true, ""},
        RequestCase{"offline_blocks_network", with({download::WorkOffline}), {}, RequestKind::MainFrame, "https",
                    "/", true, ""},
        RequestCase{"force_offline_blocks_network", with({download::ForceOfflineMode}), {}, RequestKind::Other,
                    "ws", "/", true, ""},
        RequestCase{"offline_loads_local_file", with({download::WorkOffline}), {}, RequestKind::MainFrame, "file",
                    "/tmp/a.html", false, ""},
        RequestCase{"resynchronize_revalidates_pages", with({download::CheckPageResynchronize}), {},
                    RequestKind::MainFrame, "http", "/", false, "max-age=0"},
        RequestCase{"resynchronize_leaves_scripts", with({download::CheckPageResynchronize}), {},
                    RequestKind::Other, "http", "/a.js", false, ""},
        RequestCase{"ignore_cache_everything", with({download::DownloadAndIgnoreCache, download::Images}), {},
                    RequestKind::Image, "https", "/a.png", false, "no-cache"},
        RequestCase{"ignore_cache_not_for_files", with({download::DownloadAndIgnoreCache}), {},
                    RequestKind::MainFrame, "file", "/a", false, ""},
        RequestCase{"untrusted_scheme_blocked", {}, InterfaceStates().set(ui::DisableUntrustedProtocol),
                    RequestKind::MainFrame, "gopher", "/", true, ""},
        RequestCase{"trusted_scheme_loads", {}, InterfaceStates().set(ui::DisableUntrustedProtocol),
                    RequestKind::MainFrame, "data", "", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Only whole numbers from 1 to 65535 count, with surrounding spaces allowed. Zero, signs,
// decimals, trailing letters, an empty text and values past int range are all refused.
TEST(ProxyPort, WholeNumbersOnly)
{
    const struct {
        const char *text;
        std::optional<int> port;
    } cases[] = {{"8080", 8080}, {" 80 ", 80}, {"65535", 65535}, {"", std::nullopt}, {"0", std::nullopt},
                 {"65536", std::nullopt}, {"80a", std::nullopt}, {"-1", std::nullopt}, {"8.5", std::nullopt},
                 {"9999999999", std::nullopt}};
    for (const auto &c : cases) {
        std::string message;
        EXPECT_EQ(parseProxyPort(c.text, &message), c.port) << c.text;
        // The message is filled exactly when no port comes back.
        EXPECT_EQ(message.empty(), c.port.has_value()) << c.text;
        if (!c.port) {
            // A refusal quotes the offending text in single quotes, even when that text is empty.
            EXPECT_NE(message.find(std::string("'") + c.text + "'"), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace umb
