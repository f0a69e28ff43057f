/*
 * Wraps a file descriptor in a stdio stream made by fopencookie: stdio hands its writes to
 * onWrite, which gathers them in m_buffer and passes them to write(2) only when capacity is
 * reached or flushOut() is called.
 */
#include "batchedstdout.h"

#include <cerrno>
#include <unistd.h>

namespace umb {

BatchedStdout::BatchedStdout(int fd, size_t capacity)
    : m_fd(fd)
    , m_capacity(capacity)
{
    // Only a write function is given, so the stream supports writing and nothing else.
    cookie_io_functions_t io{};
    io.write = &BatchedStdout::onWrite;
    m_stream = fopencookie(this, "w", io);
}

BatchedStdout::~BatchedStdout()
{
    if (m_stream)
        std::fclose(m_stream); // hands the stream's rest to onWrite
    m_stream = nullptr;
    // Writes what fclose passed to onWrite; when fopencookie failed, m_stream is null and only the
    // buffer is written.
    writeBuffer();
}

ssize_t BatchedStdout::onWrite(void *self, const char *data, size_t size)
{
    auto *me = static_cast<BatchedStdout *>(self);
    me->m_buffer.append(data, size);
    if (me->m_buffer.size() >= me->m_capacity)
        me->writeBuffer();
    // Always reports every byte as taken, so stdio never sees an error; a failed write shows only
    // through flushOut's result.
    return static_cast<ssize_t>(size);
}

bool BatchedStdout::flushOut()
{
    if (m_stream)
        std::fflush(m_stream);
    return writeBuffer();
}

bool BatchedStdout::writeBuffer()
{
    size_t done = 0;
    while (done < m_buffer.size() && !m_failed) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
        // A write interrupted by a signal is retried; any other error or a zero-byte write sets
        // m_failed for good, and later calls write nothing more.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_failed = true;
        else
            done += static_cast<size_t>(n);
    }
    // The buffer is emptied even after a failure, so unwritten bytes are dropped rather than kept
    // for a retry.
    m_buffer.clear();
    return !m_failed;
}

} // namespace umb
