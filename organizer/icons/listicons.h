#pragma once

#include <QIcon>

namespace umb {

// The small pictures of the organizer's lists (favorites, history), drawn in
// the suite's olive instead of the desktop theme's colours.
enum class ListIcon { Folder, LinkedFolder, Page, Day };

QIcon listIcon(ListIcon kind);

} // namespace umb
