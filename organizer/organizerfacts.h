#pragma once

#include "systemhostinformation.h"

namespace umb {

class BrowserRegistry;

// Where the organizer keeps what the host report lists, the same for the
// window and the headless command:
//   Favorites  the favorites folder, $XDG_DATA_HOME/umbrane/Favorites
//   History    the history store's folder, $XDG_DATA_HOME/umbrane/History
//   Cookies    the engine profile's storage, $XDG_DATA_HOME/umbrane/WebEngine
//              (its Cookies file); the window's profile is told to keep it there
// ($XDG_DATA_HOME defaults to ~/.local/share.) The profile's folder is only
// named here; the engine makes it.
std::string engineProfileFolder();

// The browser's side of the host report without a window: the home page
// and last visited page from the browser's state file (the home page is
// the start page delivered with the program until one is set).
BrowserFacts organizerBrowserFacts(const BrowserRegistry &registry, const std::string &startPage);

} // namespace umb
