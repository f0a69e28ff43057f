// The organizer's history store and favorites folder at the sizes of a long
// used browser: one visit into a store of 100,000 entries, the time grid of
// 100,000 entries, and 10,000 favorites listed and exported.

#include "bookmarkexport.h"
#include "favoritesfolder.h"
#include "historygrid.h"
#include "historystore.h"
#include "internetshortcut.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns an emptied folder named name under one folder per process in the temp directory;
// remove_all before create_directories means a name used again starts empty, and main removes the
// whole per-process folder at exit.
std::string scratch(const char *name)
{
    const fs::path dir = fs::temp_directory_path() / ("umb-bench-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// Current time in whole seconds, the unit every timestamp passed to the store and grid uses.
std::int64_t now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// A store of n entries, one visit a minute back from now.
std::string historyOf(int n)
{
    // The store is built once per process for a given n; a later call with the same n returns the
    // cached path, while a different n empties the folder and builds it again.
    static std::string path;
    static int filled = 0;
    if (filled == n)
        return path;
    path = scratch("history") + "/history.sqlite";
    umb::HistoryStore store(path);
    // Addresses spread over 500 sites, and visit i lies n - i minutes back: with n = 100,000 the
    // first visit is about 69 days old and the last one minute old.
    for (int i = 0; i < n; ++i)
        store.recordVisit("https://site" + std::to_string(i % 500) + ".example/page/" + std::to_string(i),
                          "Page number " + std::to_string(i) + " of a site", now() - 60 * (n - i));
    filled = n;
    return path;
}

void BM_RecordVisit(benchmark::State &state)
{
    umb::HistoryStore store(historyOf(100000));
    long i = 0;
    for (auto _ : state) {
        // Alternately a new address and a visit again to a known one.
        const std::string url = i % 2 ? "https://new.example/" + std::to_string(i)
                                      : "https://site7.example/page/" + std::to_string(7 + 500 * (i % 190));
        benchmark::DoNotOptimize(store.recordVisit(url, "Title", now()));
        ++i;
    }
}
BENCHMARK(BM_RecordVisit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenStore100k(benchmark::State &state)
{
    const std::string path = historyOf(100000);
    for (auto _ : state) {
        // The store is opened anew in each iteration, so the time is that of opening a
        // 100,000-entry file.
        umb::HistoryStore store(path);
        benchmark::DoNotOptimize(store.isOpen());
    }
}
BENCHMARK(BM_OpenStore100k)->Unit(benchmark::kMillisecond);

void BM_FillHistoryGrid100k(benchmark::State &state)
{
    umb::HistoryStore store(historyOf(100000));
    for (auto _ : state) {
        // A fresh grid and a fresh query each iteration, so both reading the entries and filling
        // the grid are timed.
        umb::HistoryGrid grid;
        benchmark::DoNotOptimize(grid.FillHistoryGrid(store.entries(now()), false, now()));
    }
}
BENCHMARK(BM_FillHistoryGrid100k)->Unit(benchmark::kMillisecond);

void BM_HistoryGridText100k(benchmark::State &state)
{
    umb::HistoryStore store(historyOf(100000));
    umb::HistoryGrid grid;
    // Filled once before the loop, so only building the grid's text is timed.
    grid.FillHistoryGrid(store.entries(now()), false, now());
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.text().size());
}
BENCHMARK(BM_HistoryGridText100k)->Unit(benchmark::kMillisecond);

std::string favoritesOf(int n)
{
    // The tree is built on the first call only; each later call returns the cached root.
    static std::string root;
    if (!root.empty())
        return root;
    root = scratch("favorites") + "/Favorites";
    for (int f = 0; f < 10; ++f)
        fs::create_directories(root + "/Folder " + std::to_string(f));
    for (int i = 0; i < n; ++i) {
        // Odd i goes into Folder i % 10, one of folders 1, 3, 5, 7 and 9, and even i into the
        // root: for 10,000 that is 5,000 at the root and 1,000 in each odd folder, while the even
        // folders stay empty.
        const std::string folder = i % 2 ? root + "/Folder " + std::to_string(i % 10) : root;
        // Names carry '&', '<' and '>' and each URL an '&', characters HTML and XML must escape.
        std::ofstream(folder + "/Favorite " + std::to_string(i) + " & <more>.url", std::ios::binary)
            << umb::InternetShortcut{"https://fav" + std::to_string(i) + ".example/?a=1&b=2", "/home/u/", "/usr/bin/tagsifter", 0, 7}
                   .text();
    }
    return root;
}

void BM_ListFavorites10k(benchmark::State &state)
{
    const umb::FavoritesFolder favorites(favoritesOf(10000));
    for (auto _ : state) {
        size_t n = 0;
        // A subfolder counts as its listed items and a file as one, so the 10,000 tree gives 5,000
        // + 5 × 1,000.
        for (const auto &item : favorites.items())
            n += item.folder ? favorites.items(item.path).size() : 1;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ListFavorites10k)->Unit(benchmark::kMillisecond);

void BM_ExportFavorites10k(benchmark::State &state)
{
    umb::BookmarkExport::Settings settings;
    settings.favoritesFolder = favoritesOf(10000);
    // Made once; every iteration exports into the same folder.
    settings.targetFolder = scratch("export");
    for (auto _ : state)
        benchmark::DoNotOptimize(umb::BookmarkExport::run(settings).ok);
}
BENCHMARK(BM_ExportFavorites10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes every scratch folder this process made.
    fs::remove_all(fs::temp_directory_path() / ("umb-bench-" + std::to_string(::getpid())));
    return 0;
}
