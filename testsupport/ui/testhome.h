#pragma once

#include <QString>
#include <QTemporaryDir>

namespace umb::test {

// A private home for a window test: HOME points at an empty temporary folder
// and the XDG variables that would send settings or documents elsewhere are
// unset, so the window reads and writes nothing of the real user's.
class TestHome {
public:
    // Points the process at the folder; false when it could not be made.
    bool activate();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace umb::test
