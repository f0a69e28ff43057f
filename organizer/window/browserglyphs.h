#pragma once

#include "skinart.h"

#include <QPixmap>
#include <QSize>

namespace umb {

// The pictures of the organizer's own buttons and status images, drawn in
// the suite's scheme over the skin's plain button face.
enum class BrowserGlyph { Back, Forward, Refresh, Stop, Editor, SidePanel, Go };

QPixmap browserFace(BrowserGlyph glyph, QSize size, skin::ButtonState state);
// The security status pictures: a closed and an open padlock.
QPixmap lockPicture(bool locked, QSize size);
// The resize grip's dotted corner.
QPixmap gripPicture(QSize size);

} // namespace umb
