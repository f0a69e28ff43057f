#include "styledtextwriter.h"

#include "linebreaks.h"

namespace umb {

void StyledTextWriter::write(std::string_view text)
{
    forEachLineSegment(text, [this](std::string_view segment, bool breakFollows) {
        if (!segment.empty())
            writeText(segment);
        if (breakFollows)
            writeBreak();
    });
}

void StyledTextWriter::appendPiece(std::string_view piece)
{
    beginWrite();
    write(piece);
    endWrite();
}

void StyledTextWriter::addLine(std::string_view piece)
{
    // As a rich-text control adds a line: it starts on a line of its own
    // and ends its last line.
    beginWrite();
    if (!atLineStart())
        writeBreak();
    write(piece);
    writeBreak();
    endWrite();
}

} // namespace umb
