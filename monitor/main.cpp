// flowmere: network and system monitor. With arguments it runs one job
// headless; without, it opens the window module.

#include "networkreport.h"
#include "plaintextsink.h"
#include "rtfwriter.h"
#include "styleddocument.h"
#include "systemreport.h"
#include "trafficmonitor.h"
#include "windowmodule.h"

#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

const char kHelp[] =
    "Usage: flowmere [OPTION]...\n"
    "Network and system monitor. Without options it opens its window.\n"
    "\n"
    "  --network-report     write the network report\n"
    "  --system-report      write the system report\n"
    "  --interfaces         list the interfaces: number and description\n"
    "  --monitor N          watch interface N (see --interfaces) every 300 ms:\n"
    "                       its information lines, then the received and sent\n"
    "                       list lines of each sample, until interrupted\n"
    "  --samples K          stop --monitor after K samples\n"
    "  --rtf FILE           write a report as RTF to FILE instead of stdout\n"
    "  --help               show this help\n";

// The report text colour of the window while a report is shown.
constexpr umb::Rgb kReportColor{108, 106, 96};

class HeadlessTraffic : public umb::TrafficReceiver {
public:
    umb::StyledTextSink &infoSink() override { return m_sink; }
    void clearChart(umb::Direction) override {}
    void setChartRange(umb::Direction, double, double) override {}
    void addChartPoint(umb::Direction, double, double) override {}
    void setGauge(umb::Direction, int) override {}
    void setRateText(umb::Direction, const std::string &) override {}
    void addHistoryLine(umb::Direction, const std::string &line) override { m_sink.addLine(line); }
    void setPacketText(umb::Direction, const std::string &) override {}

private:
    umb::PlainTextSink m_sink;
};

int usageError(const char *message, const char *arg = nullptr)
{
    std::fprintf(stderr, "flowmere: %s%s%s\nTry 'flowmere --help'.\n", message, arg ? " " : "", arg ? arg : "");
    return 2;
}

std::optional<long> number(const char *text)
{
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || errno)
        return std::nullopt;
    return v;
}

template<typename Write>
int writeReport(const std::string &rtfPath, Write &&write)
{
    if (rtfPath.empty()) {
        umb::PlainTextSink sink;
        write(sink);
        return 0;
    }
    umb::StyledDocument document;
    document.setColor(kReportColor);
    write(document);
    std::string error;
    if (!umb::saveRtf(document, rtfPath, &error)) {
        std::fprintf(stderr, "flowmere: %s: %s\n", rtfPath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int monitor(long number, long samples)
{
    HeadlessTraffic receiver;
    umb::TrafficMonitor traffic(receiver);
    const auto &items = traffic.fillInterfaceList();
    if (number < 1 || number > static_cast<long>(items.size())) {
        std::fprintf(stderr, "flowmere: no interface %ld (there are %zu)\n", number, items.size());
        return 1;
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    traffic.ShowInterfaceInfo(static_cast<int>(number));
    traffic.startRun();
    for (long i = 0; (samples < 0 || i < samples) && !g_stop; ++i) {
        timespec pause{0, 300 * 1000 * 1000};
        while (nanosleep(&pause, &pause) != 0 && !g_stop) {
        }
        if (g_stop)
            break;
        traffic.SampleTraffic();
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return umb::runWindowModule("flowmere", argc, argv);
    std::setlocale(LC_ALL, "");

    enum class Job { None, Network, System, Interfaces, Monitor } job = Job::None;
    std::string rtfPath;
    long monitorNumber = 0;
    long samples = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto setJob = [&](Job j) {
            if (job != Job::None && job != j)
                return false;
            job = j;
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--network-report") {
            if (!setJob(Job::Network))
                return usageError("one job at a time:", argv[i]);
        } else if (arg == "--system-report") {
            if (!setJob(Job::System))
                return usageError("one job at a time:", argv[i]);
        } else if (arg == "--interfaces") {
            if (!setJob(Job::Interfaces))
                return usageError("one job at a time:", argv[i]);
        } else if (arg == "--monitor") {
            if (!setJob(Job::Monitor))
                return usageError("one job at a time:", argv[i]);
            if (i + 1 >= argc)
                return usageError("--monitor needs an interface number");
            const auto n = number(argv[++i]);
            if (!n)
                return usageError("not an interface number:", argv[i]);
            monitorNumber = *n;
        } else if (arg == "--samples") {
            if (i + 1 >= argc)
                return usageError("--samples needs a count");
            const auto n = number(argv[++i]);
            if (!n || *n < 0)
                return usageError("not a sample count:", argv[i]);
            samples = *n;
        } else if (arg == "--rtf") {
            if (i + 1 >= argc)
                return usageError("--rtf needs a file name");
            rtfPath = argv[++i];
        } else {
            return usageError("unknown option", argv[i]);
        }
    }
    if (!rtfPath.empty() && job != Job::Network && job != Job::System)
        return usageError("--rtf goes with --network-report or --system-report");
    if (samples >= 0 && job != Job::Monitor)
        return usageError("--samples goes with --monitor");

    switch (job) {
    case Job::Network:
        return writeReport(rtfPath, [](umb::StyledTextSink &sink) {
            umb::SystemNetworkSource source;
            umb::WriteNetworkReport(sink, source);
        });
    case Job::System:
        return writeReport(rtfPath, [](umb::StyledTextSink &sink) {
            umb::LocalSystemSource source;
            umb::WriteSystemReport(sink, source);
        });
    case Job::Interfaces: {
        const auto table = umb::interfaceTable();
        if (!table.ok()) {
            std::fprintf(stderr, "flowmere: %s\n", umb::systemMessage(table.error).c_str());
            return 1;
        }
        int n = 0;
        for (const umb::IfRow &row : table.rows)
            std::printf("%d\t%s\n", ++n, row.description.c_str());
        return 0;
    }
    case Job::Monitor:
        return monitor(monitorNumber, samples);
    case Job::None:
        break;
    }
    return usageError("nothing to do");
}
