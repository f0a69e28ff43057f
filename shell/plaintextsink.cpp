/*
 * Writes each piece straight to the FILE, remembering whether the last line is still open so that
 * finish() and lineCount() can close or count it.
 */
#include "plaintextsink.h"

namespace umb {

PlainTextSink::PlainTextSink(std::FILE *out)
    : m_out(out)
{
}

PlainTextSink::~PlainTextSink()
{
    finish();
}

void PlainTextSink::writeText(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), m_out);
    m_atLineStart = false;
}

void PlainTextSink::writeBreak()
{
    std::fputc('\n', m_out);
    m_atLineStart = true;
    ++m_lines;
}

void PlainTextSink::finish()
{
    // Only an open line gets a break, so calling finish() and then the destructor adds no blank
    // line.
    if (!m_atLineStart)
        writeBreak();
    std::fflush(m_out);
}

} // namespace umb
