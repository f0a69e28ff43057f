#pragma once

#include <cstdint>
#include <string>

namespace umb {

// What the parser tells about every element it reports, in the parser
// component's field order. No layout is done, so the offsets come from what
// the markup gives (width and height attributes in pixels), 0 otherwise.
// RecordNumber is always empty: no data binding is done.
struct TElementInfo {
    std::string ClassName;
    std::string Id;
    std::string InnerHTML;
    std::string InnerText;
    std::string Lang;
    std::string Language;
    std::int32_t OffsetHeight = 0;
    std::int32_t OffsetLeft = 0;
    std::int32_t OffsetTop = 0;
    std::int32_t OffsetWIdth = 0;
    std::string OuterHTML;
    std::string OuterText;
    std::string RecordNumber;
    std::int32_t SourceIndex = 0;
    std::string TagName;
    std::string Title;
};

// The properties the image writer reads from the document's image element.
struct ImageElement {
    std::string lowsrc;
    std::string vrml;
    std::string dynsrc;
    std::string align;
    std::string name;
    std::string useMap;
    std::string alt;
    std::string longDesc;
    std::int32_t hspace = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The properties the script writer reads from the document's script element.
struct ScriptElement {
    std::string htmlFor;
    std::string event;
};

} // namespace umb
