#pragma once

#include <gumbo.h>

#include <cstddef>
#include <vector>

namespace umb {

// Memory for one gumbo tree: gumbo's allocations are carved from large
// blocks and its frees are ignored, and the whole tree goes at once when
// the arena does. A page's tree is a few million small allocations; freeing
// them one by one (gumbo_destroy_output) costs as much as a good part of the
// parse, and gumbo frees its tree recursively, which a deep tree overflows.
class GumboArena {
public:
    GumboArena() = default;
    ~GumboArena();
    GumboArena(const GumboArena &) = delete;
    GumboArena &operator=(const GumboArena &) = delete;

    // Options whose allocator is this arena; the arena must outlive the tree.
    GumboOptions options(GumboOptions base = kGumboDefaultOptions);

    size_t bytesReserved() const { return m_reserved; }

private:
    static void *allocate(void *arena, size_t size);
    static void deallocate(void *arena, void *ptr);
    void *take(size_t size);

    std::vector<void *> m_blocks;
    char *m_next = nullptr;
    size_t m_left = 0;
    size_t m_reserved = 0;
};

} // namespace umb
