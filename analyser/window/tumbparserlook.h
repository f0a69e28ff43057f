#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The analyser window's measures, shared by its layout and its handlers.
namespace umb::parserlook {

inline constexpr int kDesignWidth = 800;
inline constexpr int kDesignHeight = 500;
inline constexpr int kSystemPanelMinimum = 330;

inline void setTextColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

} // namespace umb::parserlook
