#pragma once

#include "systemhostinformation.h"

namespace umb {

class BrowserRegistry;

// Where the organizer keeps what the host report lists, the same for the
// window and the headless command:
//   Favorites  $XDG_DATA_HOME/umbrane/Favorites
//   History    $XDG_DATA_HOME/umbrane/History
//   Cookies    the engine profile "pagewarden" of the application "Linkmoor":
//              $XDG_DATA_HOME/Linkmoor/QtWebEngine/pagewarden (its Cookies file)
// ($XDG_DATA_HOME defaults to ~/.local/share.) Nothing is created here.
std::string organizerDataFolder(const char *below);
std::string engineProfileFolder();

// The browser's side of the host report without a window: the home page
// and last visited page from the browser's state file (the home page is
// the start page delivered with the program until one is set).
BrowserFacts organizerBrowserFacts(const BrowserRegistry &registry, const std::string &startPage);

} // namespace umb
