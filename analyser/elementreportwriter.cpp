/*
 * Each parser event becomes styled report text: a handler sets a colour on the sink, sometimes
 * also bold or a font face, then appends text pieces that carry their own \r\n breaks. Attribute
 * lines share one pattern through attribute, which prints a label and value or a ready-made
 * placeholder line. Anchors and meta tags are numbered by two member counters that persist across
 * events until resetCounters. Progress messages are sorted by keyword search rather than by code,
 * and wantsMarkup tells the parser per element kind whether markup is needed, using the same
 * filter captions the writers check.
 */
#include "elementreportwriter.h"


namespace umb {

namespace {

// Fixed report colours; handlers switch among them, and inside a font block the page's own colour
// can replace them.
constexpr Rgb Teal{0, 128, 128};
constexpr Rgb SeaGrey{64, 128, 128};
constexpr Rgb Olive{128, 128, 64};
constexpr Rgb DarkOlive{92, 92, 46};
constexpr Rgb Brown{128, 64, 0};
constexpr Rgb MetaOrange{204, 102, 0};
constexpr Rgb Amber{240, 155, 20};
constexpr Rgb ScriptOlive{72, 72, 36};
constexpr Rgb ProgressGrey{93, 93, 93};
constexpr Rgb ErrorRed{128, 0, 0};

// Plain substring test, so it is case-sensitive; the progress handler classifies parser messages
// with it.
bool contains(const std::string &text, const char *key)
{
    return text.find(key) != std::string::npos;
}

// Value of one hexadecimal digit in either case, or -1 for any other character, which
// sevenCharacterColor treats as a reject.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Advances a report counter, for example 1 to 2; with C++20's modular conversion the largest int32
// value, 2147483647, comes back as -2147483648.
std::int32_t nextNumber(std::int32_t n)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u); // wraps, never UB
}

} // namespace

// Only references are kept, so the sink and the filter list must outlive the writer; both counters
// start at their declared value of 1.
ElementReportWriter::ElementReportWriter(StyledTextSink &sink, const FilterList &filters)
    : m_sink(sink)
    , m_filters(filters)
{
}

// Both counters go back to 1, so the next anchor and the next meta tag are numbered from 1 again.
void ElementReportWriter::resetCounters()
{
    RefCount = 1;
    MetaTagCount = 1;
}

// No separator or line break is added: ("Rel:\t\t", "", "Rel:\t\tNone") writes the fallback whole,
// while a value "nofollow" gives "Rel:\t\tnofollow".
void ElementReportWriter::attribute(const char *label, const std::string &value, const char *fallback)
{
    write(value.empty() ? std::string(fallback) : label + value);
}

// Reads characters 1 to 6 as three hex pairs, and the first character is not inspected. For
// example, "#1a2B3c" gives 26, 43 and 60. On any reject, *color is left untouched.
bool ElementReportWriter::sevenCharacterColor(const std::string &text, Rgb *color)
{
    if (text.size() != 7)
        return false;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hexDigit(text[static_cast<size_t>(1 + 2 * i)]);
        const int lo = hexDigit(text[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0)
            return false;
        parts[i] = hi * 16 + lo;
    }
    *color = Rgb{static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                 static_cast<std::uint8_t>(parts[2])};
    return true;
}

// For each element kind, tells whether the parser should supply markup; the captions match those
// the writers check, so unchecking an item turns off both the markup and the block.
bool ElementReportWriter::wantsMarkup(ElementKind kind) const
{
    switch (kind) {
    case ElementKind::Anchor:
        return false; // the anchor block shows no markup
    case ElementKind::Base: return m_filters.FilterChecked("Base");
    case ElementKind::BaseFont: return m_filters.FilterChecked("Base Font");
    case ElementKind::Body: return m_filters.FilterChecked("Body");
    // The BR writer prints only Clear, so no markup is asked for.
    case ElementKind::BR: return false;
    case ElementKind::Comment: return m_filters.FilterChecked("Comment");
    case ElementKind::Div: return m_filters.FilterChecked("Div");
    case ElementKind::Font: return m_filters.FilterChecked("Font");
    case ElementKind::Form: return m_filters.FilterChecked("Form");
    case ElementKind::HR: return m_filters.FilterChecked("HR");
    case ElementKind::Image: return m_filters.FilterChecked("Images");
    case ElementKind::Marquee: return m_filters.FilterChecked("Marcue");
    case ElementKind::Meta: return m_filters.FilterChecked("Meta Tags");
    case ElementKind::Script: return m_filters.FilterChecked("Script");
    // Frame kinds have no filter item, and their writers always run.
    case ElementKind::Frame:
    case ElementKind::FrameSet:
    case ElementKind::NoFrame:
        return true;
    }
    // Reached only for a kind value outside the listed enumerators.
    return true;
}

// ---- progress lines ----

void ElementReportWriter::WEBParserStartParsing(const std::string &aUrl)
{
    color(Amber);
    write("\r\nSTART PARSING URL: " + aUrl + "\r\n");
}

// The status callback, when set, gets the raw message with " ..." appended before anything is
// written to the report.
void ElementReportWriter::WebParserParseDocument(std::int32_t, const std::string &stMessage)
{
    if (onStatusText)
        onStatusText(stMessage + " ...");
    color(ProgressGrey);
    // One verdict per message: "OK" when the text contains "successful", otherwise "Error",
    // whichever row matches.
    const std::string word = contains(stMessage, "successful") ? "OK" : "Error";
    static const struct {
        const char *key;
        const char *label;
    } rows[] = {
        {"CreateInstance", "Getting CoCreate Instance:\t\t"},
        {"Set Client Site", "Getting Set Client Site:\t\t"},
        {"Ambient Property", "Getting Ambient Property Change:\t"},
        {"IConnection", "Getting iConnection Point Container:\t"},
        {"Point.Advise", "Getting Connection Point Advise:\t"},
        {"CreateURLMoniker", "Create URL Moniker Ex:\t\t"},
        {"CreateAsyncBind", "Create Async Bind Ctx:\t\t"},
        {"IpersistMoniker", "Loading As Ipersist Moniker:\t\t"},
        {"from moniker", "Loading From Moniker:\t\t"},
    };
    std::string line;
    // Rows are tried in order and each match overwrites line, so a message holding two keys shows
    // the later row. Only the moniker row ends its line; for example, "CreateURLMoniker
    // successful" gives "Create URL Moniker Ex:\t\tOK".
    for (const auto &row : rows)
        if (contains(stMessage, row.key))
            line = row.label + word + (std::string_view(row.key) == "from moniker" ? "\r\n" : "");
    // A Done message writes its own marker and replaces any row line with the text two characters
    // past the first period. For example, "Done. 12 elements" gives "12 elements". With no period,
    // or nothing after it, line becomes empty.
    if (contains(stMessage, "Done")) {
        write("\r\nDone");
        const size_t stop = stMessage.find('.');
        line = stop == std::string::npos || stop + 2 > stMessage.size() ? std::string() : stMessage.substr(stop + 2);
    }
    color(ProgressGrey);
    // Written even when empty, that is, when no row matched and no Done was seen.
    write(line);
}

// ErrorCode is not shown; the URL and the error text each take a line of their own.
void ElementReportWriter::WebParserParseError(std::int32_t, const std::string &Url, const std::string &stError)
{
    color(ErrorRed);
    write("\r\n" + Url + "\r\n" + stError + "\r\n");
}

void ElementReportWriter::WebParserStatusText(const std::string &Text)
{
    color(Amber);
    write("\r\nStatus:\t" + Text + "\r\n");
}

// Only relays a caption through the callback; nothing reaches the report.
void ElementReportWriter::WebParserStateChange(TParserState State)
{
    if (onBusyCaption)
        onBusyCaption(State == TParserState::psBusy ? "Parsing ..." : "Complete ...");
}

void ElementReportWriter::WEBParserParseComplete()
{
    color(Amber);
    write("\r\nPARSE COMPLETE\r\n");
}

// ---- element writers ----

void ElementReportWriter::WebParserAnchor(const std::string &hRef, const std::string &Target, const std::string &Rel,
                                          const std::string &Rev, const std::string &Urn, const std::string &Methods,
                                          const std::string &Name, const std::string &Host,
                                          const std::string &HostName, const std::string &PathName,
                                          const std::string &Port, const std::string &Protocol,
                                          const std::string &Search, const std::string &AccessKey,
                                          const std::string &ProtocolLong, const std::string &MimeType,
                                          const std::string &NameProp)
{
    if (!FilterChecked("Anchor"))
        return;
    color(Teal);
    // Teal is already set even when an anchor without hRef is skipped, and only anchors with an
    // hRef are numbered.
    if (hRef.empty())
        return;
    m_sink.setBold(true);
    write("\r\n\r\n" + std::to_string(RefCount) + ". hRef: " + hRef + "\r\n");
    m_sink.setBold(false);
    // The counter advances after the heading, so the first anchor reads "1. hRef:".
    RefCount = nextNumber(RefCount);
    // Entries bind to the parameters by reference; the array lives only for this call, so none
    // outlives them.
    const struct {
        const char *label;
        const std::string &value;
        const char *fallback;
    } lines[] = {
        {"Rel:\t\t", Rel, "Rel:\t\tNone"},
        {"Rev:\t\t", Rev, "Rev:\t\tNone"},
        {"Urn:\t\t", Urn, "Urn:\t\tNone"},
        {"Target:\t\t", Target, "Target:\t\tNone"},
        {"Methods:\t\t", Methods, "Methods:\t\tNone"},
        {"Name:\t\t", Name, "Name:\t\tNone"},
        {"Host:\t\t", Host, "Host:\t\tNone"},
        {"Host Name:\t", HostName, "Host Name:\tNone"},
        {"Path Name:\t", PathName, "Path Name:\tNone"},
        {"Port:\t\t", Port, "Port:\t\tNone"},
        {"Protocol:\t\t", Protocol, "Protocol:\t\tNone"},
        {"Search:\t\t", Search, "Search:\t\tNone"},
        {"Access Key:\t", AccessKey, "Access Key:\tNone"},
        {"Protocol Long:\t", ProtocolLong, "Protocol Long:\tNone"},
        {"Mime Type:\t", MimeType, "Mime Type:\tNone"},
        {"Name Prop:\t", NameProp, "Name Prop:\tNone"},
    };
    for (const auto &l : lines) {
        // The colour is set again before every attribute line.
        color(SeaGrey);
        attribute(l.label, l.value, l.fallback);
    }
}

void ElementReportWriter::WebParserBase(const std::string &hRef, const std::string &Target,
                                        const TElementInfo &Element)
{
    if (!FilterChecked("Base"))
        return;
    // Each part appears only when present; no colour is set here, so these lines keep whatever
    // colour the previous writer left.
    if (!hRef.empty())
        write("\r\nhRef: " + hRef + "\r\n");
    if (!Target.empty())
        write("Target: " + Target);
    if (!Element.InnerHTML.empty())
        write("Inner HTML:\r\n" + Element.InnerHTML);
}

// Shared by the base font and font writers: the sample line and attributes appear in the page's
// own colour and face when given, then the inner markup follows in teal. An unparsable colour
// keeps the previous one, and the face stays set on the sink after return.
void ElementReportWriter::fontBlock(const char *heading, const std::string &Color, const std::string &Face,
                                    const std::string &sizeLine, const TElementInfo &Element)
{
    write(heading);
    Rgb pageColor;
    if (sevenCharacterColor(Color, &pageColor))
        color(pageColor);
    if (!Face.empty())
        m_sink.setFontFace(Face);
    write("Original color - Aa, Bb, Cc ... \r\n");
    attribute("Color:\t", Color, "Color:\tNone");
    write(sizeLine);
    attribute("Name:\t", Face, "Name:\tNone");
    color(Teal);
    if (!Element.InnerHTML.empty())
        write("\r\n" + Element.InnerHTML + "\r\n");
}

void ElementReportWriter::WebParserBaseFont(const std::string &Color, const std::string &Face, std::int32_t Size,
                                            const TElementInfo &Element)
{
    if (!FilterChecked("Base Font"))
        return;
    // Size arrives as a number here, so it always prints, for example "Size:\t3", and never as
    // None.
    fontBlock("\r\nBASE FONT ATTRIBUTES:", Color, Face, "Size:\t" + std::to_string(Size), Element);
}

void ElementReportWriter::WebParserFont(const std::string &Color, const std::string &Size, const std::string &Face,
                                        const TElementInfo &Element)
{
    if (!FilterChecked("Font"))
        return;
    // Size arrives as text here, so an empty one prints "Size:\tNone".
    fontBlock("\r\nFONT ATTRIBUTES:", Color, Face, Size.empty() ? std::string("Size:\tNone") : "Size:\t" + Size,
              Element);
}

void ElementReportWriter::WebParserBody(const std::string &Background, const std::string &bgProperties,
                                        const std::string &bgColor, const std::string &Link,
                                        const std::string &vLink, const std::string &aLink,
                                        const TElementInfo &Element)
{
    if (!FilterChecked("Body"))
        return;
    write("\r\nBODY ATTRIBUTES:\r\n");
    attribute("Background:\t\t", Background, "Background:\t\tNone");
    attribute("Background Properties: \t", bgProperties, "Background Properties:\tNone");
    // Written inline rather than through attribute, because this line ends with a break, which
    // attribute never adds.
    write(bgColor.empty() ? std::string("Background Color:\t\tNone\r\n")
                          : "Background Color: \t\t" + bgColor + "\r\n");
    attribute("Link Color:\t\t", Link, "Link Color:\t\tNone");
    attribute("Visited Link Color:\t\t", vLink, "Visited Link Color:\t\tNone");
    attribute("Active Link Color:\t\t", aLink, "Active Link Color:\t\tNone");
    // The page body heading appears only when inner markup exists, and the markup follows in teal.
    if (!Element.InnerHTML.empty()) {
        write("\r\nPAGE BODY:");
        color(Teal);
        write("\r\n" + Element.InnerHTML + "\r\n");
    }
}

void ElementReportWriter::WebParserBR(const std::string &Clear)
{
    if (!FilterChecked("BR"))
        return;
    color(Teal);
    // Clear is written as given, even when empty.
    write("\r\nClear: " + Clear + "\r\n");
}

void ElementReportWriter::WebParserComment(const std::string &Text, const TElementInfo &Element)
{
    if (!FilterChecked("Comment"))
        return;
    // Text is written even when empty; inner markup follows in teal only when present.
    write("\r\nText: " + Text);
    color(Teal);
    if (!Element.InnerHTML.empty())
        write("\r\n" + Element.InnerHTML + "\r\n");
}

void ElementReportWriter::WebParserDiv(const std::string &Align, const TElementInfo &Element)
{
    if (!FilterChecked("Div"))
        return;
    write("\r\nAlign: " + Align);
    color(Teal);
    if (!Element.InnerHTML.empty())
        write("\r\n" + Element.InnerHTML + "\r\n");
}

// Each call handles one "Label: value" item of the page information.
void ElementReportWriter::WebParserDocInfo(const std::string &Text)
{
    if (!FilterChecked("Information"))
        return;
    std::string value = "...";
    const size_t colon = Text.find(':');
    // The label keeps its colon; without a colon it is empty.
    const std::string label = colon == std::string::npos ? std::string() : Text.substr(0, colon + 1);
    // One past the colon (0 without one); the value starts one further on,
    // skipping the blank after the colon.
    const size_t afterColon = colon == std::string::npos ? 0 : colon + 1;
    color(Olive);
    // The Title item opens the page information heading, so the block begins at the title.
    if (label == "Title:")
        write("\r\nPAGE INFORMATION:\r\n");
    // For example, "Title: Home" has colon 5 and afterColon 6; its length 11 is above 7, so the
    // value is "Home". "Lang:" alone has length 5, not above 6, so the value stays "...".
    if (Text.size() > afterColon + 1)
        value = Text.substr(afterColon + 1);
    color(SeaGrey);
    // "Language:" is only nine characters, yet it gets one tab, like the labels of ten or more
    // characters.
    if (label.size() < 10 && label != "Language:")
        write(label + "\t\t" + value);
    else
        write(label + "\t" + value);
    // Lang closes the block with an extra break.
    if (label == "Lang:")
        write("\r\n");
}

void ElementReportWriter::WebParserForm(const std::string &Action, const std::string &Dir, const std::string &Method,
                                        const std::string &Target, const std::string &Name,
                                        const TElementInfo &Element)
{
    if (!FilterChecked("Form"))
        return;
    // The heading depends on inner markup, yet all five attribute lines are written regardless,
    // with "-" for empty values.
    if (!Element.InnerHTML.empty())
        write("\r\nFORM INFO: \r\n");
    color(Brown);
    attribute("Action:\t", Action, "Action:\t-");
    color(Brown);
    attribute("Dir:\t", Dir, "Dir:\t-");
    color(Brown);
    attribute("Method:\t", Method, "Method:\t-");
    color(Brown);
    attribute("Target:\t", Target, "Target:\t-");
    color(Brown);
    attribute("Name:\t", Name, "Name:\t-");
    color(SeaGrey);
    if (!Element.InnerHTML.empty())
        write("\r\n" + Element.InnerHTML + "\r\n");
}

// No filter check is made. The Id-prefixed heading appears only with outer markup, but the four
// offsets are always written, and they are 0 unless the markup gave them.
void ElementReportWriter::WebParserFrame(const TElementInfo &Element)
{
    if (!Element.OuterHTML.empty())
        write("\r\n" + Element.Id + "PARSER FRAME:" + "\r\n");
    write(" - Offset Height:\t" + std::to_string(Element.OffsetHeight));
    write(" - Offset Width:\t" + std::to_string(Element.OffsetWIdth));
    write(" - Offset Left:\t" + std::to_string(Element.OffsetLeft));
    write(" - Offset Top:\t" + std::to_string(Element.OffsetTop));
}

void ElementReportWriter::WebParserFrameSet(const std::string &Rows, const std::string &Cols,
                                            const std::string &Name, const TElementInfo &Element)
{
    // Heading only with outer markup; the three lines are always written, even when empty.
    if (!Element.OuterHTML.empty())
        write("\r\n" + Element.Id + "FRAME SET:" + "\r\n");
    write(" - Name:\t\t" + Name);
    write(" - Rows:\t\t" + Rows);
    write(" - Columns:\t" + Cols);
}

void ElementReportWriter::WebParserHR(const std::string &Align, const std::string &Color, const std::string &Width,
                                      const std::string &Size, const TElementInfo &Element)
{
    if (!FilterChecked("HR"))
        return;
    // Both the heading and the closing markup depend on outer markup; the four attribute lines
    // always appear.
    if (!Element.OuterHTML.empty())
        write("\r\nHR INFORMATION:\r\n");
    color(Brown);
    attribute("Align:\t", Align, "Align:\t-");
    color(Brown);
    attribute("Width: \t", Width, "Width:\t-");
    color(Brown);
    attribute("Color:\t", Color, "Color:\t-");
    color(Brown);
    attribute("Size:\t", Size, "Size:\t-");
    color(SeaGrey);
    if (!Element.OuterHTML.empty())
        write("\r\n" + Element.OuterHTML + "\r\n");
}

void ElementReportWriter::WEBParserImage(const std::string &Source, const ImageElement &ImgElement,
                                         const TElementInfo &Element)
{
    if (!FilterChecked("Images"))
        return;
    color(Olive);
    // The heading depends on outer markup; the attribute lines below are written regardless.
    if (!Element.OuterHTML.empty())
        write("\r\nIMAGE INFORMATION:\r\n");
    color(DarkOlive);
    attribute("LowSrc:\t", ImgElement.lowsrc, "LowSrc:\t-");
    color(DarkOlive);
    attribute("Vrml:\t", ImgElement.vrml, "Vrml:\t-");
    color(DarkOlive);
    attribute("DynSrc:\t", ImgElement.dynsrc, "DynSrc:\t-");
    color(DarkOlive);
    attribute("Align: \t", ImgElement.align, "Align:\t-");
    color(DarkOlive);
    attribute("Name: \t", ImgElement.name, "Name:\t-");
    color(DarkOlive);
    attribute("UseMap: \t", ImgElement.useMap, "UseMap:\t-");
    color(DarkOlive);
    // The numeric properties always print, as 0 when the parser gave none.
    write("Space:\t" + std::to_string(ImgElement.hspace));
    color(DarkOlive);
    write("Width:\t" + std::to_string(ImgElement.width));
    color(DarkOlive);
    write("Height:\t" + std::to_string(ImgElement.height));
    // The Source and Alt lines appear only for images with a source; the long description is
    // written independently of that.
    if (!Source.empty()) {
        color(SeaGrey);
        write("\r\nSource:\t" + Source);
        color(SeaGrey);
        write(ImgElement.alt.empty() ? std::string("Alt:\tNone\r\n") : "Alt:\t" + ImgElement.alt + "\r\n");
    }
    color(SeaGrey);
    if (!ImgElement.longDesc.empty())
        write("\r\nLong Desc: " + ImgElement.longDesc + "\r\n");
}

void ElementReportWriter::WebParserMarquee(const std::string &bgColor, const std::string &Direction,
                                           const std::string &Behavior, const TElementInfo &Element)
{
    // The filter caption is "Marcue", the same text wantsMarkup uses for this kind, so both follow
    // one filter item.
    if (!FilterChecked("Marcue"))
        return;
    // Each attribute appears only when set; no colour is chosen here.
    if (!bgColor.empty())
        write("\r\nbgColor: " + bgColor);
    if (!Direction.empty())
        write("Direction: " + Direction);
    if (!Behavior.empty())
        write("Behavior: " + Behavior);
    if (!Element.OuterHTML.empty())
        write("Outer HTML:\r\n" + Element.OuterHTML);
}

void ElementReportWriter::WebParserMeta(const std::string &HttpEquiv, const std::string &Content,
                                        const std::string &Name, const std::string &URL,
                                        const std::string &Charset, const TElementInfo &Element)
{
    if (!FilterChecked("Meta Tags"))
        return;
    // Meta tags without outer markup are skipped before numbering, so the count covers only the
    // tags shown.
    if (Element.OuterHTML.empty())
        return;
    color(MetaOrange);
    write("\r\nMETA TAG No: " + std::to_string(MetaTagCount) + "\r\n");
    MetaTagCount = nextNumber(MetaTagCount);
    attribute("Http Equiv:\t", HttpEquiv, "Http Equiv:\t-");
    attribute("Content:\t\t", Content, "Content:\t\t-");
    attribute("Name:\t\t", Name, "Name:\t\t-");
    attribute("URL:\t\t", URL, "URL:\t\t-");
    attribute("Charset:\t\t", Charset, "Charset:\t\t-");
    color(SeaGrey);
    write(Element.OuterHTML + "\r\n");
}

// No filter check; a line is written for every no-frames element.
void ElementReportWriter::WebParserNoFrame(const TElementInfo &Element)
{
    color(Amber);
    write("\r\n" + Element.Id + " - NO Frame" + "\r\n");
}

void ElementReportWriter::WebParserQueryInfo(const std::string &MimeType, const std::string &Disposition)
{
    if (!FilterChecked("Query Info"))
        return;
    color(Amber);
    write("\r\nQUERY INFO:\r\n");
    color(Amber);
    attribute("Mime Type:\t", MimeType, "Mime Type:\t-");
    color(Amber);
    write(Disposition.empty() ? std::string("Disposition:\t-\r\n") : "Disposition:\t" + Disposition);
}

void ElementReportWriter::WEBParserScript(const std::string &Source, const ScriptElement &Script,
                                          const TElementInfo &Element)
{
    if (!FilterChecked("Script"))
        return;
    // The file block appears only for scripts with a Source; Language comes from the element info,
    // not from the script element.
    if (!Source.empty()) {
        color(Amber);
        write("\r\nSCRIPT FILE INFORMATION:\r\n");
        color(Amber);
        write("Source:\t\t" + Source);
        color(Amber);
        attribute("Language:\t", Element.Language, "Language:\t-");
        color(Amber);
        attribute("HTML For:\t", Script.htmlFor, "HTML For:\t-");
        color(Amber);
        attribute("Event:\t\t", Script.event, "Event:\t\t-");
    }
    color(ScriptOlive);
    // Bold is switched on and off around each heading whether or not the heading is written, so
    // bold is always off when this writer returns.
    m_sink.setBold(true);
    if (!Element.OuterHTML.empty())
        write("\r\nOuter HTML:");
    m_sink.setBold(false);
    color(ScriptOlive);
    if (!Element.OuterHTML.empty())
        write(Element.OuterHTML + "\r\n");
    color(SeaGrey);
    m_sink.setBold(true);
    if (!Element.InnerHTML.empty())
        write("\r\nInner HTML:");
    m_sink.setBold(false);
    color(SeaGrey);
    if (!Element.InnerHTML.empty())
        write(Element.InnerHTML + "\r\n");
}

} // namespace umb
