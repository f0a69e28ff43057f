/*
 * Writes an offscreen-platform config file that describes one screen of the requested size, then
 * points QT_QPA_PLATFORM at that file.
 */
#include "offscreentestscreen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace umb::test {

void useOffscreenScreen(QSize size)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset or empty variable, or plain "offscreen", goes on; any other platform the user chose
    // is left as it is.
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    // Width and height fold into one number so that each size gets its own file. For example, 1920
    // x 1080 gives 19200000 + 1080 = umb-offscreen-19201080.json.
    const QString path = QDir::temp().filePath(QStringLiteral("umb-offscreen-%1.json").arg(size.width() * 10000 + size.height()));
    QFile file(path);
    // When the file cannot be written, the environment is left unchanged.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QStringLiteral(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false,)"
                              R"( "screens": [{"name": "Test", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}

} // namespace umb::test
