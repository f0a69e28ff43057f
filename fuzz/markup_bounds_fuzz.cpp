// The nesting bound against gumbo's own tree: what the scan lets through
// must not build a tree much deeper than the bound (else gumbo's quadratic
// paths and recursive free are open again), and a page the scan cuts must
// really be that deep (else a flat page loses its end).
#include "markupbounds.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr size_t MaxDepth = 24;
// html, head/body and the elements the tree builder adds on its own
// (tbody, reopened formatting elements) are not all in the page's text.
constexpr size_t Slack = 6;

size_t treeDepth(std::string_view html)
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput *out = gumbo_parse_with_options(&options, html.data(), html.size());
    size_t deepest = 0;
    std::vector<std::pair<const GumboNode *, size_t>> stack{{out->root, 1}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        const GumboVector &children = node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE
            ? node->v.element.children
            : GumboVector{};
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(children.data[i]);
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE)
                stack.emplace_back(child, depth + 1);
        }
    }
    gumbo_destroy_output(&options, out);
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0; // gumbo itself is what the bound protects; keep its runs short
    const std::string_view html(reinterpret_cast<const char *>(data), size);
    const size_t cut = umb::MarkupBounds::depthCut(html, MaxDepth);
    const size_t kept = treeDepth(cut == std::string_view::npos ? html : html.substr(0, cut));
    if (kept > MaxDepth + Slack) {
        std::fprintf(stderr, "the scan let through a tree %zu deep\n", kept);
        std::abort();
    }
    if (cut != std::string_view::npos) {
        // The tree of the part before the cut may be deeper than the whole
        // page's: a later misnested end tag can move nested elements up.
        const size_t deepest = std::max(kept, treeDepth(html));
        if (deepest + Slack <= MaxDepth) {
            std::fprintf(stderr, "the scan cut a page whose tree is only %zu deep\n", deepest);
            std::abort();
        }
    }
    return 0;
}
