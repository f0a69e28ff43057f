#pragma once

#include "styleddocument.h"

class QTextDocument;

namespace umb {

// The content of a rich-text control as a styled document, so the window's
// log is saved through the same RTF writer as the headless reports. Text
// without an explicit colour, face or size takes the ones of base (the
// control's own text colour and font).
StyledDocument toStyledDocument(const QTextDocument &document, const TextStyle &base);

} // namespace umb
