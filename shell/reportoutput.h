#pragma once

#include "plaintextsink.h"
#include "styleddocument.h"

#include <cstdio>
#include <memory>
#include <string>

namespace umb {

// Where a headless report goes: printed as plain text to stdout (written
// through as it grows), or, with --rtf FILE, collected with its styles and
// saved as an RTF file by finish(). What a window would show in a status
// field belongs on stderr: status().
class ReportOutput {
public:
    // An empty rtfPath prints to plainOut. initial is the report's text style
    // in the window, so the RTF file looks like the window's report.
    ReportOutput(std::string program, std::string rtfPath, TextStyle initial = {}, std::FILE *plainOut = stdout);
    ~ReportOutput();
    ReportOutput(const ReportOutput &) = delete;
    ReportOutput &operator=(const ReportOutput &) = delete;

    StyledTextSink &sink();
    bool toRtf() const { return !m_rtfPath.empty(); }
    // The report's lines so far, as the window's "Total lines" counts them.
    size_t lineCount() const;

    // Ends the printed text, or writes the RTF file (replacing the old one
    // only when complete). False after "PROGRAM: FILE: reason" on stderr.
    bool finish();

    // A status line of the window, headless: one line on stderr.
    static void status(const std::string &text);

private:
    std::string m_program;
    std::string m_rtfPath;
    std::unique_ptr<PlainTextSink> m_plain;
    std::unique_ptr<StyledDocument> m_document;
};

} // namespace umb
