/*
 * Holds written text as paragraphs of style runs, filled by StyledTextWriter through writeText and
 * writeBreak. The last paragraph is the open one, so construction and clear() each leave exactly
 * one empty paragraph. lines() and plainText() derive the text from that list.
 */
#include "styleddocument.h"

namespace umb {

std::string Paragraph::text() const
{
    std::string out;
    for (const TextRun &run : runs)
        out += run.text;
    return out;
}

StyledDocument::StyledDocument(TextStyle initial)
    : m_initial(std::move(initial))
    , m_style(m_initial)
    , m_paragraphs(1)
{
}

void StyledDocument::writeText(std::string_view text)
{
    auto &runs = m_paragraphs.back().runs;
    // An unchanged style extends the last run, so "a" then "b" become one run "ab".
    if (!runs.empty() && runs.back().style == m_style)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), m_style});
}

bool StyledDocument::atLineStart() const
{
    return m_paragraphs.back().runs.empty();
}

void StyledDocument::clear()
{
    // Only the paragraphs reset; m_style stays, so text after clear() keeps the style in force.
    m_paragraphs.assign(1, Paragraph{});
}

std::vector<std::string> StyledDocument::lines() const
{
    std::vector<std::string> out;
    out.reserve(m_paragraphs.size());
    for (const Paragraph &p : m_paragraphs)
        out.push_back(p.text());
    // An empty open paragraph is not a line, so a fresh document yields no lines.
    if (atLineStart())
        out.pop_back();
    return out;
}

std::string StyledDocument::plainText() const
{
    std::string out;
    for (const std::string &line : lines()) {
        out += line;
        out += '\n';
    }
    return out;
}

} // namespace umb
