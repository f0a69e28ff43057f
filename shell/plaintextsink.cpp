#include "plaintextsink.h"

#include "linebreaks.h"

namespace umb {

PlainTextSink::PlainTextSink(std::FILE *out)
    : m_out(out)
{
}

PlainTextSink::~PlainTextSink()
{
    finish();
}

void PlainTextSink::write(std::string_view text)
{
    forEachLineSegment(text, [this](std::string_view segment, bool breakFollows) {
        if (!segment.empty()) {
            std::fwrite(segment.data(), 1, segment.size(), m_out);
            m_atLineStart = false;
        }
        if (breakFollows) {
            std::fputc('\n', m_out);
            m_atLineStart = true;
            ++m_lines;
        }
    });
}

void PlainTextSink::appendPiece(std::string_view piece)
{
    write(piece);
    std::fflush(m_out);
}

void PlainTextSink::addLine(std::string_view piece)
{
    if (!m_atLineStart)
        write("\n");
    write(piece);
    write("\n");
    std::fflush(m_out);
}

void PlainTextSink::finish()
{
    if (!m_atLineStart)
        write("\n");
    std::fflush(m_out);
}

} // namespace umb
