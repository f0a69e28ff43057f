#pragma once

class QWidget;

namespace umb {

class BrowserHost;
class TPagewarden;

// The pages of the side panel's PageControl, one function per tab, each in
// its own file. The "Web Pages" and "System Tools" tabs get the window, which
// owns the panels their switches show and hide and the settings their option
// lists change; the others need only the browser.
QWidget *createWebPagesTab(TPagewarden &window, QWidget *parent);
QWidget *createHistoryTab(BrowserHost &host, QWidget *parent);
QWidget *createSystemToolsTab(TPagewarden &window, QWidget *parent);
QWidget *createInformationTab(TPagewarden &window, QWidget *parent);

} // namespace umb
