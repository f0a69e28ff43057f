#pragma once

#include <QColor>
#include <QString>

// The suite's black-and-olive colour scheme. Every skin colour is named here
// once; windows and style sheets take them from here (css() for sheets).
namespace umb::skin {

inline const QColor Black{0, 0, 0};

// Olives, brightest first.
inline const QColor OliveGlow{176, 176, 96};    // hot glyphs, selected list lines, lit edit lamps
inline const QColor OliveBright{170, 170, 90};  // glyphs under the mouse
inline const QColor OliveHot{150, 150, 75};     // gradient of a side caption under the mouse
inline const QColor Olive{128, 128, 64};        // bright olive: bars, lit lamps, edit text
inline const QColor OliveFaded{116, 116, 58};   // side captions of a stopped job
inline const QColor OliveTab{99, 99, 50};       // selected page tab
inline const QColor OliveMid{98, 98, 49};       // idle captions, log text
inline const QColor OliveList{97, 97, 48};      // received sample lines
inline const QColor OliveDim{79, 79, 38};       // CPU label, selected tab edge
inline const QColor OliveBorder{74, 74, 36};    // chart border
inline const QColor OliveLampDim{72, 72, 36};   // far end of an olive lamp
inline const QColor OliveShadow{63, 63, 31};    // page tab text
inline const QColor OliveDark{53, 53, 26};      // bar background, frames, dark lamp end
inline const QColor OliveAsh{50, 50, 30};       // disabled glyphs
inline const QColor OliveDeep{40, 40, 21};      // caption highlight, list selection
inline const QColor OliveShade{30, 30, 15};     // bevel shadow of button faces
inline const QColor OliveGrid{26, 26, 13};      // chart grid
inline const QColor OliveNight{22, 22, 12};     // analyser highlight, darkest fill
inline const QColor EditBase{10, 10, 5};        // background of entry fields
inline const QColor PlotBase{8, 8, 4};          // background of chart plots

// Teals: the second lamp and its text.
inline const QColor Teal{64, 128, 128};         // second lamp, trace text
inline const QColor TealLamp{56, 114, 114};     // near end of a teal lamp
inline const QColor TealText{50, 101, 101};     // sent sample captions
inline const QColor TealLampDim{37, 75, 75};    // far end of a teal lamp

// Greys the reports start in.
inline const QColor ReportGrey{160, 160, 164};  // analyser report text
inline const QColor ReportStone{108, 106, 96};  // monitor report text
inline const QColor StopGrey{128, 128, 128};    // "... Stop ..." line of a sample list

// A colour as a style sheet writes it ("#rrggbb").
inline QString css(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

} // namespace umb::skin
