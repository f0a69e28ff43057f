#pragma once

#include "styledtextsink.h"

#include <QObject>
#include <QPointer>

namespace umb {

// A styled-text sink for a worker thread: each call runs on the thread of
// context (the window's) and the worker waits for it, so the window's
// controls are only ever touched there and the order is kept.
class MainThreadSink : public StyledTextSink {
public:
    MainThreadSink(QObject *context, StyledTextSink &target);

    void setColor(Rgb color) override;
    void setBold(bool bold) override;
    void setFontFace(std::string_view face) override;
    void appendPiece(std::string_view piece) override;
    void addLine(std::string_view piece) override;
    void clear() override;

private:
    template<typename F>
    void run(F &&f);

    QPointer<QObject> m_context;
    StyledTextSink &m_target;
};

} // namespace umb
