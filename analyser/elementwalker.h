#pragma once

#include "domvalues.h"
#include "parserevents.h"

#include <gumbo.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>

namespace umb {

// Walks a gumbo tree once in document order with an explicit stack and
// fires one parser event per element of the kinds the parser knows (HTML
// elements only; comments count as "!" elements), each with its values as
// the DOM gives them (see domvalues.h) and a filled TElementInfo.
class ElementWalker {
public:
    // markupBudget bounds the inner and outer HTML and text of all blocks
    // together: once it is spent, each block holds what is left of it and
    // says that the rest was left out. A page of 500 nested elements around
    // megabytes of text would otherwise make a report of gigabytes.
    ElementWalker(const GumboOutput &output, std::string documentUrl, size_t markupBudget = static_cast<size_t>(-1));

    // The note that ends a block whose markup or text was cut.
    static std::string cutNote(size_t budget);

    // The document's base address: its first <base href>, resolved.
    const std::string &baseUrl() const { return m_baseUrl; }
    std::string title() const;
    std::string rootLang() const;
    std::string metaContentLanguage() const;
    // Elements in the tree (comments not counted).
    size_t elementCount() const { return m_elementCount; }

    // False when stopped by cancel.
    bool walk(ParserEvents &events, const std::atomic<bool> *cancel = nullptr);

private:
    void fire(const GumboNode *node, std::int32_t sourceIndex, ParserEvents &events);
    TElementInfo elementInfo(const GumboNode *node, std::int32_t sourceIndex, bool markup, bool text);
    void spend(size_t bytes) { m_budgetLeft -= std::min(bytes, m_budgetLeft); }
    std::string resolved(const GumboNode *node, const char *attribute) const;

    const GumboOutput &m_output;
    std::string m_documentUrl;
    std::string m_baseUrl;
    std::optional<Url> m_base; // m_baseUrl parsed once for every resolution
    const GumboNode *m_title = nullptr;
    std::string m_metaLanguage;
    size_t m_elementCount = 0;
    size_t m_budget;
    size_t m_budgetLeft;
};

} // namespace umb
