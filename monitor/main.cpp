// flowmere: network and system monitor. With arguments it runs one job
// headless; without, it opens the window module.

#include "exitcodes.h"
#include "networkreport.h"
#include "optionparser.h"
#include "plaintextsink.h"
#include "reportoutput.h"
#include "systemreport.h"
#include "trafficmonitor.h"
#include "windowmodule.h"

#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

namespace {

// Set only by the signal handler; sig_atomic_t and volatile let the sampling loop see the change.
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

// Builds the report output for the given path with the report colour, lets `write` fill its sink,
// and maps finish()'s result to ExitOk or ExitFailed.
template<typename Write>
int writeReport(const std::string &rtfPath, Write &&write)
{
    umb::TextStyle style;
    style.color = kReportColor;
    umb::ReportOutput output("flowmere", rtfPath, style);
    write(output.sink());
    return output.finish() ? umb::ExitOk : umb::ExitFailed;
}

// `number` is 1-based against the list that fillInterfaceList returns: 0 or anything past its size
// fails with a message. A negative `samples` means sample until a signal arrives.
int monitor(long number, long samples)
{
    HeadlessTraffic receiver;
    umb::TrafficMonitor traffic(receiver);
    const auto &items = traffic.fillInterfaceList();
    if (number < 1 || number > static_cast<long>(items.size())) {
        std::fprintf(stderr, "flowmere: no interface %ld (there are %zu)\n", number, items.size());
        return umb::ExitFailed;
    }
    // Handlers are installed only once the number is valid. With no SA_RESTART flag, a signal
    // interrupts nanosleep, which then returns -1.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    traffic.ShowInterfaceInfo(static_cast<int>(number));
    traffic.startRun();
    for (long i = 0; (samples < 0 || i < samples) && !g_stop; ++i) {
        // nanosleep writes the time still left back into `pause`, so an interruption that is not a
        // stop request resumes only the rest of the 300 ms.
        timespec pause{0, 300 * 1000 * 1000};
        while (nanosleep(&pause, &pause) != 0 && !g_stop) {
        }
        // A stop during the sleep ends the run without taking one more sample.
        if (g_stop)
            break;
        traffic.SampleTraffic();
    }
    return umb::ExitOk;
}

} // namespace

int main(int argc, char **argv)
{
    // Any argument selects headless mode; the window module gets the untouched arguments, and
    // setlocale runs only for headless jobs.
    if (argc < 2)
        return umb::runWindowModule("flowmere", argc, argv);
    std::setlocale(LC_ALL, "");

    bool help = false;
    std::string rtfPath;
    long monitorNumber = 0;
    // -1 marks --samples as not given; any accepted count is at least 0, which the check further
    // down relies on.
    long samples = -1;
    bool network = false, system = false, interfaces = false;
    const long most = std::numeric_limits<long>::max();
    umb::OptionParser parser("flowmere");
    parser.flag({"--help", "-h"}, help);
    parser.flag({"--network-report"}, network);
    parser.flag({"--system-report"}, system);
    parser.flag({"--interfaces"}, interfaces);
    // The callback stores the parsed number, or the fallback, and returns whether parsing
    // succeeded, so the parser can print the message. 0 passes here but is refused by monitor().
    parser.value("--monitor", [&](std::string_view v) {
        const auto n = umb::wholeNumber(v, 0, most);
        monitorNumber = n.value_or(0);
        return n.has_value();
    }, "--monitor needs an interface number");
    parser.value("--samples", [&](std::string_view v) {
        const auto n = umb::wholeNumber(v, 0, most);
        samples = n.value_or(-1);
        return n.has_value();
    }, "--samples needs a count");
    parser.value("--rtf", rtfPath, "--rtf needs a file name");
    if (!parser.parse(argc, argv))
        return umb::ExitUsage;
    if (help) {
        std::fputs(kHelp, stdout);
        return umb::ExitOk;
    }

    enum class Job { None, Network, System, Interfaces, Monitor } job = Job::None;
    // A second selected job is refused, so exactly one job or none comes out of this loop.
    for (const auto &[given, which] : {std::pair{network, Job::Network}, std::pair{system, Job::System},
                                      std::pair{interfaces, Job::Interfaces},
                                      std::pair{parser.given("--monitor"), Job::Monitor}}) {
        if (!given)
            continue;
        if (job != Job::None)
            return parser.refuse("one job at a time");
        job = which;
    }
    if (!rtfPath.empty() && job != Job::Network && job != Job::System)
        return parser.refuse("--rtf goes with --network-report or --system-report");
    // samples >= 0 means --samples was given, even as 0.
    if (samples >= 0 && job != Job::Monitor)
        return parser.refuse("--samples goes with --monitor");

    switch (job) {
    case Job::Network:
        // Each source is built inside its lambda, so it exists only for the job that was chosen.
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
            return umb::ExitFailed;
        }
        int n = 0;
        // Rows are numbered from 1, matching what --monitor expects.
        for (const umb::IfRow &row : table.rows)
            std::printf("%d\t%s\n", ++n, row.description.c_str());
        return umb::ExitOk;
    }
    case Job::Monitor:
        return monitor(monitorNumber, samples);
    case Job::None:
        break;
    }
    // Reached only when options were given but none of them selects a job, e.g. --samples alone is
    // refused earlier, --rtf alone here.
    return parser.refuse("nothing to do");
}
