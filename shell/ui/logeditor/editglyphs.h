#pragma once

#include <QIcon>

namespace umb {

// Pictures of the log editor's buttons and menu items, drawn in the suite's
// black-and-olive scheme so no image files need shipping.
enum class EditGlyph { Save, Report, Undo, Cut, Copy, Paste, Delete, SelectAll, Bold, Italic, Underline,
                       AlignLeft, AlignCenter, AlignRight };

// Normal, active (hot) and pressed pictures at the given size.
QIcon editGlyphIcon(EditGlyph glyph, int size);

} // namespace umb
