#pragma once

class QWebEngineProfile;

namespace umb {

// The organizer's engine profile "pagewarden", one per process: cookies and
// local storage are kept on disk under the user's data folder and survive a
// restart; the HTTP cache lives in memory only, so nothing of it is left
// after the program ends. User agent "Umbrane". Made on first use as a child
// of the application, which outlives every page.
QWebEngineProfile *pagewardenProfile();

} // namespace umb
