// The "History" and "Web Pages" tabs at full size: the time grid of 100,000
// entries shown and painted (HB001), and 10,000 favorites listed.

#include "browserhost.h"
#include "favoritespane.h"
#include "historypane.h"
#include "historyservice.h"
#include "internetshortcut.h"

#include <QApplication>
#include <QListWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Ignores navigation and returns an empty URL and title and null page and profile, enough to build
// the panes with no browser.
class NoHost : public umb::BrowserHost {
public:
    void navigate(const QString &) override {}
    QUrl currentUrl() const override { return {}; }
    QString currentTitle() const override { return {}; }
    void showProcessText(const QString &) override {}
    QWebEnginePage *page() const override { return nullptr; }
    QWebEngineProfile *profile() const override { return nullptr; }
};

// One folder per process, created in main before any benchmark and removed after all of them.
const fs::path kScratch = fs::temp_directory_path() / ("umb-wbench-" + std::to_string(::getpid()));

void BM_ShowHistoryGrid100k(benchmark::State &state)
{
    const std::string path = (kScratch / "history.sqlite").string();
    {
        umb::HistoryStore store(path);
        const std::int64_t now = std::time(nullptr);
        for (int i = 0; i < 100000; ++i)
            store.recordVisit("https://site" + std::to_string(i % 500) + ".example/page/" + std::to_string(i),
                              "Page number " + std::to_string(i), now - 60 * (100000 - i));
    }
    umb::HistoryService service(path);
    NoHost host;
    umb::HistoryPane pane(host, service);
    pane.resize(398, 400);
    pane.show();
    // Lets the first show's layout and paint finish before timing.
    QApplication::processEvents();
    for (auto _ : state) {
        // Only switching to the grid and its repaint are timed; switching back and the events it
        // posts run with timing paused, so each iteration starts from the list.
        pane.HB001Click(); // grid on: filled from the store
        pane.HGrid->repaint();
        state.PauseTiming();
        pane.HB001Click(); // back to the list
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowHistoryGrid100k)->Unit(benchmark::kMillisecond);

void BM_ListFavoritesWindow10k(benchmark::State &state)
{
    const std::string root = (kScratch / "Favorites").string();
    fs::create_directories(root);
    for (int i = 0; i < 10000; ++i)
        std::ofstream(root + "/Favorite " + std::to_string(i) + ".url", std::ios::binary)
            << umb::InternetShortcut{"https://fav" + std::to_string(i) + ".example/", "/", "", 0, 7}.text();
    NoHost host;
    umb::FavoritesPane pane(host, umb::FavoritesFolder(root), QStringLiteral("/p"));
    pane.resize(398, 400);
    pane.show();
    for (auto _ : state) {
        // The folder is read again and the list repainted in every iteration.
        pane.refresh();
        pane.FavoritesList->repaint();
    }
    // Reports how many entries the list holds after the last refresh.
    state.counters["items"] = pane.FavoritesList->count();
}
BENCHMARK(BM_ListFavoritesWindow10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Defaults to the offscreen platform unless one is set, before QApplication reads it, so the
    // panes run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fs::create_directories(kScratch);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(kScratch);
    return 0;
}
