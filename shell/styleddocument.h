#pragma once

#include "styledtextwriter.h"

#include <string>
#include <vector>

namespace umb {

enum class Alignment { Left, Center, Right };

struct TextStyle {
    Rgb color{0, 0, 0};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string face = "Tahoma";
    int pointSize = 8;
    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

struct TextRun {
    std::string text; // UTF-8, never holds a line break
    TextStyle style;
};

struct Paragraph {
    std::vector<TextRun> runs;
    Alignment alignment = Alignment::Left;
    std::string text() const;
};

// A styled text held in memory: the model behind RTF output and the
// recording sink of the tests. The last paragraph is the open one that
// appendPiece writes into; it may be empty.
class StyledDocument : public StyledTextWriter {
public:
    explicit StyledDocument(TextStyle initial = {});

    void setColor(Rgb color) override { m_style.color = color; }
    void setBold(bool bold) override { m_style.bold = bold; }
    void setFontFace(std::string_view face) override { m_style.face = face; }
    void clear() override;

    const TextStyle &style() const { return m_style; }
    void setStyle(const TextStyle &style) { m_style = style; }

    const std::vector<Paragraph> &paragraphs() const { return m_paragraphs; }
    std::vector<Paragraph> &paragraphs() { return m_paragraphs; }

    // The lines as a line list counts them: a final empty open paragraph is
    // not a line, so an empty document has none.
    std::vector<std::string> lines() const;
    // The whole text with "\n" after every line, as the headless mode prints it.
    std::string plainText() const;

protected:
    void writeText(std::string_view text) override;
    void writeBreak() override { m_paragraphs.emplace_back(); }
    bool atLineStart() const override;

private:
    TextStyle m_initial;
    TextStyle m_style;
    std::vector<Paragraph> m_paragraphs;
};

} // namespace umb
