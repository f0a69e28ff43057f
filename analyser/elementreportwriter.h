/*
 * Declares the report writer as a ParserEvents implementation whose On... overrides each forward
 * to a WebParser or WEBParser method. Each override passes on only the arguments its method
 * prints. The writer keeps references to a text sink and a filter list owned elsewhere, plus two
 * optional callbacks that hand status and busy text back to the caller. wantsMarkup and wantsText
 * answer the parser's questions about which parts of an element to supply, and the two counters
 * carry numbering from one event to the next.
 */
#pragma once

#include "filterlist.h"
#include "parserevents.h"
#include "styledtextsink.h"

#include <cstdint>
#include <functional>
#include <string>

namespace umb {

// The report of an analysis: the element writers and the progress lines,
// handlers of the parser's events that append coloured lines to the report
// sink. Each writer with a filter item asks FilterChecked first and writes
// nothing when its item is unchecked; the frame, frame set and no-frames
// lines and the progress lines are always written. Colour, bold and face are
// left as each writer's last step set them.
//
// Called on whatever thread runs the parser; the sink and the two callbacks
// are used on that thread only.
class ElementReportWriter : public ParserEvents {
public:
    static constexpr Rgb ReportGrey{160, 160, 164}; // the report's own text colour

    // Keeps references only, so the sink and the filter list must outlive the writer.
    ElementReportWriter(StyledTextSink &sink, const FilterList &filters);

    // Number of the next anchor and of the next meta tag; 1 at each start.
    std::int32_t RefCount = 1;
    std::int32_t MetaTagCount = 1;
    // Restores both counters to 1.
    void resetCounters();

    // The one-line status (StatusEdit) and the busy caption (ProcessLabel).
    std::function<void(const std::string &)> onStatusText;
    // Either callback may be left empty, and each use checks it first; the status callback gets
    // every parse-document message, and the caption callback gets one caption per state change.
    std::function<void(const std::string &)> onBusyCaption;

    // Forwards to the filter list; the element writers pass their captions through here.
    bool FilterChecked(const std::string &caption) const { return m_filters.FilterChecked(caption); }

    // Progress lines.
    void WEBParserStartParsing(const std::string &aUrl);
    // Res is accepted but unused; the verdict comes from the message text alone.
    void WebParserParseDocument(std::int32_t Res, const std::string &stMessage);
    // ErrorCode is accepted but never written.
    void WebParserParseError(std::int32_t ErrorCode, const std::string &Url, const std::string &stError);
    void WebParserStatusText(const std::string &Text);
    void WebParserStateChange(TParserState State);
    void WEBParserParseComplete();

    // Element writers.
    void WebParserAnchor(const std::string &hRef, const std::string &Target, const std::string &Rel,
                         const std::string &Rev, const std::string &Urn, const std::string &Methods,
                         const std::string &Name, const std::string &Host, const std::string &HostName,
                         const std::string &PathName, const std::string &Port, const std::string &Protocol,
                         const std::string &Search, const std::string &AccessKey, const std::string &ProtocolLong,
                         const std::string &MimeType, const std::string &NameProp);
    void WebParserBase(const std::string &hRef, const std::string &Target, const TElementInfo &Element);
    void WebParserBaseFont(const std::string &Color, const std::string &Face, std::int32_t Size,
                           const TElementInfo &Element);
    void WebParserBody(const std::string &Background, const std::string &bgProperties, const std::string &bgColor,
                       const std::string &Link, const std::string &vLink, const std::string &aLink,
                       const TElementInfo &Element);
    void WebParserBR(const std::string &Clear);
    void WebParserComment(const std::string &Text, const TElementInfo &Element);
    void WebParserDiv(const std::string &Align, const TElementInfo &Element);
    void WebParserDocInfo(const std::string &Text);
    void WebParserFont(const std::string &Color, const std::string &Size, const std::string &Face,
                       const TElementInfo &Element);
    void WebParserForm(const std::string &Action, const std::string &Dir, const std::string &Method,
                       const std::string &Target, const std::string &Name, const TElementInfo &Element);
    void WebParserFrame(const TElementInfo &Element);
    void WebParserFrameSet(const std::string &Rows, const std::string &Cols, const std::string &Name,
                           const TElementInfo &Element);
    void WebParserHR(const std::string &Align, const std::string &Color, const std::string &Width,
                     const std::string &Size, const TElementInfo &Element);
    void WEBParserImage(const std::string &Source, const ImageElement &ImgElement, const TElementInfo &Element);
    void WebParserMarquee(const std::string &bgColor, const std::string &Direction, const std::string &Behavior,
                          const TElementInfo &Element);
    void WebParserMeta(const std::string &HttpEquiv, const std::string &Content, const std::string &Name,
                       const std::string &URL, const std::string &Charset, const TElementInfo &Element);
    void WebParserNoFrame(const TElementInfo &Element);
    void WebParserQueryInfo(const std::string &MimeType, const std::string &Disposition);
    void WEBParserScript(const std::string &Source, const ScriptElement &ScriptElement, const TElementInfo &Element);

    // A seven-character colour text (#rrggbb) as RGB; false for any other
    // text, and for seven characters that are not all hexadecimal digits.
    static bool sevenCharacterColor(const std::string &text, Rgb *color);

    // ParserEvents
    bool wantsMarkup(ElementKind kind) const override;
    bool wantsText(ElementKind) const override { return false; } // no block shows the element's text
    // The overrides from here on only forward; unnamed parameters are arguments the writer does
    // not print.
    void OnStateChange(TParserState State) override { WebParserStateChange(State); }
    void OnStartParsing(const std::string &aUrl) override { WEBParserStartParsing(aUrl); }
    void OnParseDocument(std::int32_t Res, const std::string &stMessage) override
    {
        WebParserParseDocument(Res, stMessage);
    }
    void OnParseError(std::int32_t ErrorCode, const std::string &Url, const std::string &stError) override
    {
        WebParserParseError(ErrorCode, Url, stError);
    }
    void OnStatusText(const std::string &Text) override { WebParserStatusText(Text); }
    void OnParseComplete() override { WEBParserParseComplete(); }
    // The unnamed middle argument is dropped; only the MIME type and the disposition reach the
    // report.
    void OnQueryInfo(const std::string &MimeType, const std::string &, const std::string &Disposition) override
    {
        WebParserQueryInfo(MimeType, Disposition);
    }
    void OnDocInfo(const std::string &Text) override { WebParserDocInfo(Text); }
    // The unnamed string before AccessKey and the element info are dropped, so anchors print no
    // markup, in line with wantsMarkup returning false for them.
    void OnAnchor(const std::string &hRef, const std::string &Target, const std::string &Rel, const std::string &Rev,
                  const std::string &Urn, const std::string &Methods, const std::string &Name,
                  const std::string &Host, const std::string &HostName, const std::string &PathName,
                  const std::string &Port, const std::string &Protocol, const std::string &Search,
                  const std::string &, const std::string &AccessKey, const std::string &ProtocolLong,
                  const std::string &MimeType, const std::string &NameProp, const TElementInfo &) override
    {
        WebParserAnchor(hRef, Target, Rel, Rev, Urn, Methods, Name, Host, HostName, PathName, Port, Protocol,
                        Search, AccessKey, ProtocolLong, MimeType, NameProp);
    }
    void OnBase(const std::string &hRef, const std::string &Target, const TElementInfo &Element) override
    {
        WebParserBase(hRef, Target, Element);
    }
    void OnBaseFont(const std::string &Color, const std::string &Face, std::int32_t Size,
                    const TElementInfo &Element) override
    {
        WebParserBaseFont(Color, Face, Size, Element);
    }
    // Only the background, its properties, the background colour and the three link colours are
    // passed on; the unnamed strings and the flag are dropped.
    void OnBody(const std::string &Background, const std::string &bgProperties, const std::string &,
                const std::string &, const std::string &, const std::string &, const std::string &bgColor,
                const std::string &, const std::string &Link, const std::string &vLink, const std::string &aLink,
                bool, const TElementInfo &Element) override
    {
        WebParserBody(Background, bgProperties, bgColor, Link, vLink, aLink, Element);
    }
    void OnBR(const std::string &Clear, const TElementInfo &) override { WebParserBR(Clear); }
    void OnComment(const std::string &Text, const TElementInfo &Element) override { WebParserComment(Text, Element); }
    // The unnamed flag is dropped; only the alignment and the element info are printed.
    void OnDiv(const std::string &Align, bool, const TElementInfo &Element) override { WebParserDiv(Align, Element); }
    void OnFont(const std::string &Color, const std::string &Size, const std::string &Face,
                const TElementInfo &Element) override
    {
        WebParserFont(Color, Size, Face, Element);
    }
    // The unnamed third argument is dropped, so Method is fourth here but third in WebParserForm.
    void OnForm(const std::string &Action, const std::string &Dir, const std::string &, const std::string &Method,
                const std::string &Target, const std::string &Name, const TElementInfo &Element) override
    {
        WebParserForm(Action, Dir, Method, Target, Name, Element);
    }
    // Both strings are dropped; the frame writer prints only from the element info.
    void OnFrame(const std::string &, const std::string &, const TElementInfo &Element) override
    {
        WebParserFrame(Element);
    }
    // Rows, Cols and Name are passed on; the other four strings are dropped.
    void OnFrameSet(const std::string &Rows, const std::string &Cols, const std::string &, const std::string &Name,
                    const std::string &, const std::string &, const std::string &,
                    const TElementInfo &Element) override
    {
        WebParserFrameSet(Rows, Cols, Name, Element);
    }
    void OnHR(const std::string &Align, const std::string &Color, const std::string &Width, const std::string &Size,
              bool, const TElementInfo &Element) override
    {
        WebParserHR(Align, Color, Width, Size, Element);
    }
    void OnImage(const std::string &Source, const ImageElement &ImgElement, const TElementInfo &Element) override
    {
        WEBParserImage(Source, ImgElement, Element);
    }
    // Only the background colour, direction and behaviour are printed; the two unnamed strings and
    // the five numbers are dropped.
    void OnMarquee(const std::string &bgColor, const std::string &, const std::string &, const std::string &Direction,
                   const std::string &Behavior, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   const TElementInfo &Element) override
    {
        WebParserMarquee(bgColor, Direction, Behavior, Element);
    }
    void OnMeta(const std::string &HttpEquiv, const std::string &Content, const std::string &Name,
                const std::string &URL, const std::string &Charset, const TElementInfo &Element) override
    {
        WebParserMeta(HttpEquiv, Content, Name, URL, Charset, Element);
    }
    void OnNoFrame(const TElementInfo &Element) override { WebParserNoFrame(Element); }
    void OnScript(const std::string &Source, const ScriptElement &Script, const TElementInfo &Element) override
    {
        WEBParserScript(Source, Script, Element);
    }

private:
    // Colour and text go straight to the sink, with no buffering in the writer.
    void color(Rgb c) { m_sink.setColor(c); }
    void write(const std::string &piece) { m_sink.addLine(piece); }
    // label + value, or the fallback when the value is empty.
    void attribute(const char *label, const std::string &value, const char *fallback);
    void fontBlock(const char *heading, const std::string &Color, const std::string &Face,
                   const std::string &sizeLine, const TElementInfo &Element);

    // References, not owned; keeping them alive is the caller's task.
    StyledTextSink &m_sink;
    const FilterList &m_filters;
};

} // namespace umb
