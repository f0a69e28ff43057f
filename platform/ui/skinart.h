#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the skin, drawn in code: frame edge pieces and the up,
// hot and down faces of bitmap buttons.
namespace umb::skin {

enum class Glyph {
    None,
    Minimise,
    Close,
    Start,      // a route: start a trace or a job
    Info,       // IP information
    WhoIs,      // question mark
    Clear,      // eraser cross
    Network,
    System,
    Monitor,
    Page,
    Save,
    Report,
    Undo,
    Cut,
    Copy,
    Paste,
    Delete,
    Plus,
    Minus,
    Stop,
};

enum class ButtonState { Up, Hot, Down, Disabled };

// One face of a bitmap button of the given size.
QPixmap buttonFace(Glyph glyph, QSize size, ButtonState state);
// A picture as a disabled button shows it: faded into black.
QPixmap dimmed(const QPixmap &picture);

enum class Edge { Top, Bottom, Left, Right, SideColumn };

// An edge strip: a dark olive ridge along the side facing the window's edge.
// The stretched middle pieces and the fixed corner pieces use the same art,
// so they meet without seams.
QPixmap edgePiece(Edge edge, QSize size);

// The progress picture scrolled by the process timer: olive chevrons.
QPixmap progressPicture(QSize size);

// The column of side buttons: a faint vertical texture.
QPixmap sideBackground(QSize size);

} // namespace umb::skin
