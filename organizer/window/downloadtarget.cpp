#include "downloadtarget.h"

#include <QDir>
#include <QFileInfo>

namespace umb {

QString downloadTarget(const QString &folder, const QString &suggestedName)
{
    QString name = QFileInfo(suggestedName).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("download");
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);

    // "archive.tar.gz" numbers as "archive (1).tar.gz"; a leading dot is part
    // of the base name (".profile" -> ".profile (1)").
    const int dot = name.indexOf(QLatin1Char('.'), 1);
    const QString base = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QString() : name.mid(dot);
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace umb
