#pragma once

#include <cstdio>
#include <string>

namespace umb {

// A stdio stream over a file descriptor that writes only when its buffer is
// full or flushOut() is called. The headless report sink flushes after every
// line for live output; over this stream a run of a big page costs a few
// writes, not one per line, and the caller decides when the reader sees it.
class BatchedStdout {
public:
    explicit BatchedStdout(int fd = 1, size_t capacity = 1 << 16);
    ~BatchedStdout();
    BatchedStdout(const BatchedStdout &) = delete;
    BatchedStdout &operator=(const BatchedStdout &) = delete;

    std::FILE *stream() const { return m_stream; }
    // Writes out what is buffered; false when the descriptor refused it.
    bool flushOut();

private:
    bool writeBuffer();
    static ssize_t onWrite(void *self, const char *data, size_t size);

    int m_fd;
    size_t m_capacity;
    std::string m_buffer;
    std::FILE *m_stream = nullptr;
    bool m_failed = false;
};

} // namespace umb
