#pragma once

#include <QColor>

// The suite's black-and-olive colour scheme, shared by every skin widget.
namespace umb::skin {

inline const QColor Black{0, 0, 0};
inline const QColor Olive{128, 128, 64};        // bright olive: bars, lit lamps
inline const QColor OliveMid{98, 98, 49};       // idle captions, log text
inline const QColor OliveDim{79, 79, 38};       // CPU label
inline const QColor OliveDark{53, 53, 26};      // bar background
inline const QColor OliveDeep{40, 40, 21};      // caption highlight
inline const QColor OliveNight{22, 22, 12};     // analyser highlight, darkest fill
inline const QColor Teal{64, 128, 128};         // second lamp, trace text
inline const QColor OliveGlow{176, 176, 96};    // hot glyphs

} // namespace umb::skin
