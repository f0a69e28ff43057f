#pragma once

#include "receiverthread.h"
#include "styledtextsink.h"

namespace umb {

// A styled-text sink for a worker thread: each call runs on the receiver's
// thread (the window's) through runAndWait, so the window's text is only
// ever touched there and the order is kept. Once that thread is shut down
// the calls do nothing.
class ReceiverThreadSink : public StyledTextSink {
public:
    ReceiverThreadSink(ReceiverThread &thread, StyledTextSink &target);

    void setColor(Rgb color) override;
    void setBold(bool bold) override;
    void setFontFace(std::string_view face) override;
    void appendPiece(std::string_view piece) override;
    void addLine(std::string_view piece) override;
    void clear() override;

private:
    ReceiverThread &m_thread;
    StyledTextSink &m_target;
};

} // namespace umb
