#pragma once

#include "elementinfo.h"

#include <cstdint>
#include <string>

namespace umb {

enum class TParserState { psBusy, psReady, psStopped };

// The element kinds the parser reports, by tag name.
enum class ElementKind {
    Anchor, Base, BaseFont, Body, BR, Comment, Div, Font, Form, Frame, FrameSet, HR, Image,
    Marquee, Meta, NoFrame, Script,
};

// The parser's events, in the order it fires them during a parse:
// OnStateChange(busy), OnStartParsing, five set-up steps (OnParseDocument or
// OnParseError each), OnQueryInfo once, four load steps, the element events
// in document order, the document information items, OnParseComplete,
// OnParseDocument("Done. Process Time: ..."), OnStateChange(ready).
//
// Values that the parser component hands over as variants (colours, sizes,
// frame names) arrive here as their text; an empty or null variant is empty
// text. Every default does nothing, so a receiver overrides what it needs.
class ParserEvents {
public:
    virtual ~ParserEvents() = default;

    // Whether the element record for this kind needs its inner and outer HTML,
    // and its inner and outer text. Serialising them is the costly part of a
    // walk; a receiver that will not show them lets the parser skip them.
    virtual bool wantsMarkup(ElementKind) const { return true; }
    virtual bool wantsText(ElementKind) const { return true; }

    virtual void OnStateChange(TParserState) {}
    virtual void OnStartParsing(const std::string & /*aUrl*/) {}
    virtual void OnParseDocument(std::int32_t /*Res*/, const std::string & /*stMessage*/) {}
    virtual void OnParseError(std::int32_t /*ErrorCode*/, const std::string & /*Url*/, const std::string & /*stError*/) {}
    virtual void OnStatusText(const std::string & /*Text*/) {}
    virtual void OnParseComplete() {}
    virtual void OnQueryInfo(const std::string & /*MimeType*/, const std::string & /*Encoding*/,
                             const std::string & /*Disposition*/) {}
    virtual void OnDocInfo(const std::string & /*Text*/) {}

    virtual void OnAnchor(const std::string & /*hRef*/, const std::string & /*Target*/, const std::string & /*Rel*/,
                          const std::string & /*Rev*/, const std::string & /*Urn*/, const std::string & /*Methods*/,
                          const std::string & /*Name*/, const std::string & /*Host*/, const std::string & /*HostName*/,
                          const std::string & /*PathName*/, const std::string & /*Port*/,
                          const std::string & /*Protocol*/, const std::string & /*Search*/,
                          const std::string & /*Hash*/, const std::string & /*AccessKey*/,
                          const std::string & /*ProtocolLong*/, const std::string & /*MimeType*/,
                          const std::string & /*NameProp*/, const TElementInfo & /*Element*/) {}
    virtual void OnBase(const std::string & /*hRef*/, const std::string & /*Target*/, const TElementInfo &) {}
    virtual void OnBaseFont(const std::string & /*Color*/, const std::string & /*Face*/, std::int32_t /*Size*/,
                            const TElementInfo &) {}
    virtual void OnBody(const std::string & /*Background*/, const std::string & /*bgProperties*/,
                        const std::string & /*LeftMargin*/, const std::string & /*TopMargin*/,
                        const std::string & /*RightMargin*/, const std::string & /*BottomMargin*/,
                        const std::string & /*bgColor*/, const std::string & /*Text*/, const std::string & /*Link*/,
                        const std::string & /*vLink*/, const std::string & /*aLink*/, bool /*NoWrap*/,
                        const TElementInfo &) {}
    virtual void OnBR(const std::string & /*Clear*/, const TElementInfo &) {}
    virtual void OnComment(const std::string & /*Text*/, const TElementInfo &) {}
    virtual void OnDiv(const std::string & /*Align*/, bool /*NoWrap*/, const TElementInfo &) {}
    virtual void OnFont(const std::string & /*Color*/, const std::string & /*Size*/, const std::string & /*Face*/,
                        const TElementInfo &) {}
    virtual void OnForm(const std::string & /*Action*/, const std::string & /*Dir*/, const std::string & /*Encoding*/,
                        const std::string & /*Method*/, const std::string & /*Target*/, const std::string & /*Name*/,
                        const TElementInfo &) {}
    virtual void OnFrame(const std::string & /*Source*/, const std::string & /*Name*/, const TElementInfo &) {}
    virtual void OnFrameSet(const std::string & /*Rows*/, const std::string & /*Cols*/,
                            const std::string & /*FrameBorder*/, const std::string & /*Name*/,
                            const std::string & /*Border*/, const std::string & /*BorderColor*/,
                            const std::string & /*FrameSpacing*/, const TElementInfo &) {}
    virtual void OnHR(const std::string & /*Align*/, const std::string & /*Color*/, const std::string & /*Width*/,
                      const std::string & /*Size*/, bool /*NoShade*/, const TElementInfo &) {}
    virtual void OnImage(const std::string & /*Source*/, const ImageElement &, const TElementInfo &) {}
    virtual void OnMarquee(const std::string & /*bgColor*/, const std::string & /*Width*/,
                           const std::string & /*Height*/, const std::string & /*Direction*/,
                           const std::string & /*Behavior*/, std::int32_t /*ScrollAmount*/,
                           std::int32_t /*ScrollDelay*/, std::int32_t /*Loop*/, std::int32_t /*vSpace*/,
                           std::int32_t /*hSpace*/, const TElementInfo &) {}
    virtual void OnMeta(const std::string & /*HttpEquiv*/, const std::string & /*Content*/,
                        const std::string & /*Name*/, const std::string & /*URL*/, const std::string & /*Charset*/,
                        const TElementInfo &) {}
    virtual void OnNoFrame(const TElementInfo &) {}
    virtual void OnScript(const std::string & /*Source*/, const ScriptElement &, const TElementInfo &) {}
};

} // namespace umb
