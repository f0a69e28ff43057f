#include "gumboarena.h"

#include <cstdlib>

namespace umb {

namespace {

constexpr size_t Alignment = alignof(std::max_align_t);
constexpr size_t BlockSize = size_t(4) << 20;

} // namespace

GumboArena::~GumboArena()
{
    for (void *block : m_blocks)
        std::free(block);
}

GumboOptions GumboArena::options(GumboOptions base)
{
    base.allocator = &GumboArena::allocate;
    base.deallocator = &GumboArena::deallocate;
    base.userdata = this;
    return base;
}

void *GumboArena::allocate(void *arena, size_t size)
{
    return static_cast<GumboArena *>(arena)->take(size);
}

void GumboArena::deallocate(void *, void *)
{
}

void *GumboArena::take(size_t size)
{
    size = (size + Alignment - 1) & ~(Alignment - 1);
    if (size > m_left) {
        // A large piece (a long text's buffer) gets a block of its own, so
        // the rest of the current block is not wasted.
        const size_t blockSize = size > BlockSize / 4 ? size : BlockSize;
        void *block = std::malloc(blockSize);
        if (!block)
            std::abort(); // gumbo has no way to fail an allocation (nor does malloc's default use)
        m_blocks.push_back(block);
        m_reserved += blockSize;
        if (blockSize != BlockSize)
            return block;
        m_next = static_cast<char *>(block);
        m_left = blockSize;
    }
    void *p = m_next;
    m_next += size;
    m_left -= size;
    return p;
}

} // namespace umb
