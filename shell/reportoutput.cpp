/*
 * Picks one of two outputs at construction from whether an RTF path was given. A PlainTextSink
 * prints as the report grows; a StyledDocument collects the report and is saved by finish().
 */
#include "reportoutput.h"

#include "rtfwriter.h"

namespace umb {

ReportOutput::ReportOutput(std::string program, std::string rtfPath, TextStyle initial, std::FILE *plainOut)
    : m_program(std::move(program))
    , m_rtfPath(std::move(rtfPath))
{
    // Exactly one of m_plain and m_document is set, and the other member functions branch on
    // m_plain.
    if (m_rtfPath.empty())
        m_plain = std::make_unique<PlainTextSink>(plainOut);
    else
        m_document = std::make_unique<StyledDocument>(std::move(initial));
}

ReportOutput::~ReportOutput() = default;

StyledTextSink &ReportOutput::sink()
{
    if (m_plain)
        return *m_plain;
    return *m_document;
}

size_t ReportOutput::lineCount() const
{
    return m_plain ? m_plain->lineCount() : m_document->lines().size();
}

bool ReportOutput::finish()
{
    if (m_plain) {
        m_plain->finish();
        return true;
    }
    std::string error;
    // Nothing is written to the RTF path before this call, so an unfinished report leaves no file.
    if (saveRtf(*m_document, m_rtfPath, &error))
        return true;
    // The reason is the system text that saveRtf put in error.
    std::fprintf(stderr, "%s: %s: %s\n", m_program.c_str(), m_rtfPath.c_str(), error.c_str());
    return false;
}

void ReportOutput::status(const std::string &text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

} // namespace umb
