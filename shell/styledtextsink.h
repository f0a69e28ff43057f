#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace umb {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Where every report of the suite goes: a window's rich-text log, stdout or
// an RTF file. Text is UTF-8. Writers set the style first and the text they
// write afterwards takes it, as at the insertion point of a rich-text
// control; the style stays in force until it is set again.
//
// Line breaks are "\r\n"; a bare "\n" and a lone "\r" count too, as in a
// rich-text control (linebreaks.h; StyledTextWriter applies the rule for
// every sink that holds text). The text grows in two
// ways, as in a rich-text control:
//   appendPiece  adds to the end of the text; a line ends only where the
//                piece holds a break (the trace log grows this way);
//   addLine      adds the piece as new lines: it starts on a line of its
//                own and ends its last line, so a piece that begins with a
//                break is preceded by an empty line and one that ends with a
//                break is followed by one.
class StyledTextSink {
public:
    virtual ~StyledTextSink() = default;

    virtual void setColor(Rgb color) = 0;
    virtual void setBold(bool bold) = 0;
    virtual void setFontFace(std::string_view face) = 0;

    virtual void appendPiece(std::string_view piece) = 0;
    virtual void addLine(std::string_view piece) = 0;
    virtual void clear() = 0;
};

} // namespace umb
