/*
 * Converts a QTextDocument into a StyledDocument by walking it block by block and fragment by
 * fragment. Each block becomes a Paragraph with the block's alignment, and each piece of text
 * becomes a run in that paragraph. styleOf lays a fragment's explicitly set character properties
 * over the base style. Soft line breaks inside a block open further paragraphs with the same
 * alignment, object replacement characters are dropped, and neighbouring pieces of equal style
 * merge into one run.
 */
#include "textdocumentconverter.h"

#include <QTextBlock>
#include <QTextDocument>

namespace umb {

namespace {

// Centre is tested first, so a value carrying both centre and right bits counts as centre;
// anything without a centre, right or trailing bit, Qt::AlignJustify and Qt::AlignLeading
// included, falls to left.
Alignment alignmentOf(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return Alignment::Center;
    // Qt::AlignTrailing is right in a left-to-right log.
    if ((a & Qt::AlignRight) || (a & Qt::AlignTrailing))
        return Alignment::Right;
    return Alignment::Left;
}

// Starts from base and overrides only the properties the format carries, so a fragment without an
// explicit colour keeps base's colour; weight counts as bold from DemiBold up, an empty first
// family or a non-positive size keeps base's face or size, and a size of 10.5 points rounds to 11.
TextStyle styleOf(const QTextCharFormat &f, const TextStyle &base)
{
    TextStyle s = base;
    if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = f.foreground().color();
        // Alpha is dropped; only red, green and blue survive, each 0 to 255.
        s.color = {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    }
    if (f.hasProperty(QTextFormat::FontWeight))
        s.bold = f.fontWeight() >= QFont::DemiBold;
    if (f.hasProperty(QTextFormat::FontItalic))
        s.italic = f.fontItalic();
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        s.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            s.face = families.first().toStdString();
    }
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        s.pointSize = qRound(f.fontPointSize());
    return s;
}

} // namespace

StyledDocument toStyledDocument(const QTextDocument &document, const TextStyle &base)
{
    // Cleared so the result holds only the paragraphs built below.
    StyledDocument out(base);
    auto &paragraphs = out.paragraphs();
    paragraphs.clear();

    // Each call opens a paragraph with the block's alignment; runs are always appended to
    // paragraphs.back(), so this must run before any text of the block is added.
    const auto newParagraph = [&](const QTextBlock &block) {
        Paragraph p;
        p.alignment = alignmentOf(block.blockFormat().alignment());
        paragraphs.push_back(std::move(p));
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        newParagraph(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const TextStyle style = styleOf(fragment.charFormat(), base);
            QString text = fragment.text();
            // A soft line break (Shift+Enter) is a line of its own in the
            // file; embedded objects have no text to keep.
            qsizetype start = 0;
            // The loop goes one past the last character so the tail after the final separator is
            // flushed too; for "ab", U+2028, "c" it flushes "ab" at i = 2, opens a paragraph, then
            // flushes "c" at i = 4.
            for (qsizetype i = 0; i <= text.size(); ++i) {
                const bool end = i == text.size();
                const QChar c = end ? QChar() : text.at(i);
                if (!end && c != QChar::LineSeparator && c != QChar::ObjectReplacementCharacter)
                    continue;
                if (i > start) {
                    auto &runs = paragraphs.back().runs;
                    const std::string piece = text.mid(start, i - start).toStdString();
                    // Fragments whose formats differ only in properties styleOf ignores map to
                    // equal styles and join one run, as do the pieces around a dropped object
                    // character.
                    if (!runs.empty() && runs.back().style == style)
                        runs.back().text += piece;
                    else
                        runs.push_back({piece, style});
                }
                // An object replacement character only ends the current piece; a line separator
                // also opens a paragraph, even when nothing follows it.
                if (!end && c == QChar::LineSeparator)
                    newParagraph(block);
                start = i + 1;
            }
        }
    }
    // An empty result still gets one default paragraph.
    if (paragraphs.empty())
        paragraphs.emplace_back();
    return out;
}

} // namespace umb
