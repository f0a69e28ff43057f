#pragma once

#include "styledtextwriter.h"

#include <cstdio>

namespace umb {

// The headless report: the text as the window would show it, one line per
// line with "\n" ends, written through as it grows (flushed after every
// piece, so a live trace shows each probe). Styles are dropped.
class PlainTextSink : public StyledTextWriter {
public:
    explicit PlainTextSink(std::FILE *out = stdout);
    ~PlainTextSink() override;

    void setColor(Rgb) override {}
    void setBold(bool) override {}
    void setFontFace(std::string_view) override {}
    void clear() override {}

    // Ends an open last line; also done on destruction.
    void finish();

    // The lines written so far, an open last line included.
    size_t lineCount() const { return m_lines + (m_atLineStart ? 0 : 1); }

protected:
    void writeText(std::string_view text) override;
    void writeBreak() override;
    bool atLineStart() const override { return m_atLineStart; }
    void endWrite() override { std::fflush(m_out); }

private:
    std::FILE *m_out;
    bool m_atLineStart = true;
    size_t m_lines = 0;
};

} // namespace umb
