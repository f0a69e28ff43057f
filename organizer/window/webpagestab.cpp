#include "organizertabs.h"

#include "homepagerow.h"
#include "panelswitches.h"
#include "panestyle.h"
#include "tpagewarden.h"

#include <QComboBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace umb {

// The tab's page: favorites and the start page, home page and link panel switches.
QWidget *createWebPagesTab(TPagewarden &window, QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("WebPagesTab"));
    applyPaneStyle(page);
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The button strip: the favorites commands on the left, the switches right of them.
    auto *strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("FavoritePanel"));
    strip->setFixedHeight(42);
    strip->setProperty("switchesLeft", 4 * 42 + 8);
    layout->addWidget(strip);
    auto *switches = new PanelSwitches(strip, window.SpeedBtnPanel, [&window](bool on) { window.LastVisited = on; });

    auto *home = new HomePageRow(&window,
                                 [&window](const QString &address, bool accepted) {
                                     window.HomePage = address;
                                     if (accepted)
                                         window.browserRegistry().setHomePage(address.toStdString());
                                 },
                                 page);
    home->addressText = [&window] { return window.URLEdit->currentText(); };
    layout->addWidget(home);
    layout->addStretch(1);

    // The start page switch shows how the window chose its start page.
    QTimer::singleShot(0, switches, [switches, &window] { switches->setStartPageSwitch(window.StartPageSwitchOn); });
    return page;
}

} // namespace umb
