// Who Is Info's reformatting of a large reply: the GUI-free text path used
// by the headless mode and ReplaceAllText over the trace window's log.
// A whois reply is capped at 1 MiB; a hostile server can fill all of it
// with text that matches.
#include "tracelookups.h"
#include "whoisreformat.h"

#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// Lines like a registry's notice; "matching" puts three matches in each.
std::string reply(std::size_t bytes, bool matching)
{
    const std::string line = matching ? "notice: (1) terms of use: (2) more words here\r\n"
                                      : "   Registrar WHOIS Server: whois.example.net\r\n";
    std::string out;
    while (out.size() + line.size() <= bytes)
        out += line;
    return out;
}

void TextPath(benchmark::State &state)
{
    const std::string text = reply(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(umb::reformatWhoisReply(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WindowPath(benchmark::State &state)
{
    const QString text = QString::fromStdString(reply(static_cast<std::size_t>(state.range(0)), state.range(1) != 0));
    QTextEdit edit;
    edit.resize(640, 400);
    edit.show();
    for (auto _ : state) {
        state.PauseTiming();
        edit.setPlainText(text);
        state.ResumeTiming();
        for (const umb::WhoisReplacement &r : umb::WhoisReplacements)
            umb::TraceLookups::ReplaceAllText(&edit, QString::fromLatin1(r.find), QString::fromLatin1(r.replacement));
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(TextPath)->Args({64 << 10, 0})->Args({1 << 20, 0})->Args({1 << 20, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(WindowPath)->Args({64 << 10, 1})->Args({256 << 10, 1})->Args({1 << 20, 0})->Args({1 << 20, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
