#pragma once

#include <QString>

namespace umb {

// The path a download is saved under in folder: the suggested name, or, when
// a file of that name exists, "name (1).ext", "name (2).ext" and so on, so a
// download never replaces a file. A name with a folder part keeps only its
// last part; an empty one becomes "download".
QString downloadTarget(const QString &folder, const QString &suggestedName);

} // namespace umb
