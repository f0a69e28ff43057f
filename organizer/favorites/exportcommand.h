#pragma once

namespace umb {

// pagewarden --export-favorites [FILE]: the bookmark export of the
// favorites into FILE, or into the window's target (MyFavorites.htm in
// the "UMBRANE" folder of the user's documents). argv[0] is the option
// itself, possibly "--export-favorites=FILE".
int runExportFavoritesCommand(int argc, char **argv);

} // namespace umb
