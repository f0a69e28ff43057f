// routelark: the route tracer. With arguments it runs headless and prints
// the trace log; without, it opens the trace window.

#include "exitcodes.h"
#include "headlesstracereceiver.h"
#include "optionparser.h"
#include "queuereceiverthread.h"
#include "rawsocketprivilege.h"
#include "reportoutput.h"
#include "ttracethread.h"
#include "windowmodule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const char *const usage =
    "Usage: routelark [OPTION...]\n"
    "Traces the route to a host with ICMP echo requests of growing time-to-live,\n"
    "three per hop, and prints one line per hop: the three round-trip times (or *)\n"
    "and the answering router's name and address. Without options it opens the\n"
    "Routelark window.\n"
    "\n"
    "  --trace HOST   trace the route to HOST (a host name or dotted IPv4 address)\n"
    "  --hops N       stop after N hops, 5 to 50 (default 30)\n"
    "  --rtf FILE     write the trace log to FILE as RTF instead of printing it\n"
    "  --help         show this help\n"
    "\n"
    "ICMP needs one of: a net.ipv4.ping_group_range that holds one of your groups,\n"
    "or the capability cap_net_raw on the program (`setcap cap_net_raw+p routelark`).\n"
    "Exit status: 0 when the trace ran, 1 when it could not (host not resolved, no\n"
    "ICMP socket, RTF file not written), 2 for bad options.\n";

struct Options {
    bool help = false;
    std::string host;
    int hops = 30;
    std::string rtfFile;
};

// Reads the options; false after a refusal on stderr.
bool parse(int argc, char **argv, Options &options, umb::OptionParser &parser)
{
    parser.flag({"--help"}, options.help);
    // An empty host is traced: the log then says the name was not found.
    parser.value("--trace", [&options](std::string_view host) {
        options.host = host;
        return true;
    }, "--trace needs a host name or address");
    parser.value("--hops", [&options](std::string_view value) {
        const auto hops = umb::wholeNumber(value, 5, 50);
        options.hops = static_cast<int>(hops.value_or(options.hops));
        return hops.has_value();
    }, "--hops needs a whole number from 5 to 50");
    parser.value("--rtf", options.rtfFile, "--rtf needs a file name");
    if (!parser.parse(argc, argv))
        return false;
    if (!options.help && !parser.given("--trace") && (parser.given("--hops") || parser.given("--rtf"))) {
        parser.refuse("--hops and --rtf go with --trace HOST");
        return false;
    }
    return true;
}

// --ripe and --whois live in libroutelark-lookups.so (beside the program or
// in ../lib/umbrane), loaded only when asked for: it pulls in libcurl.
void *lookupsModule(std::string *error = nullptr)
{
    const std::string file = "libroutelark-lookups.so";
    const std::string folder = umb::programFolder();
    for (const std::string &path : {folder + file, folder + "../lib/umbrane/" + file}) {
        if (void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        if (error)
            *error += std::string("  ") + dlerror() + "\n";
    }
    return nullptr;
}

bool asksForLookup(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--ripe" || std::string_view(argv[i]) == "--whois")
            return true;
    return false;
}

int runLookup(int argc, char **argv)
{
    std::string error;
    void *module = lookupsModule(&error);
    using Entry = int (*)(int, char **);
    auto entry = module ? reinterpret_cast<Entry>(dlsym(module, "umbRunLookupCommand")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "routelark: cannot load the lookups module:\n%s", error.c_str());
        return umb::ExitNoModule;
    }
    return entry(argc - 1, argv + 1);
}

void printLookupsHelp()
{
    using Help = const char *(*)();
    if (void *module = lookupsModule())
        if (auto help = reinterpret_cast<Help>(dlsym(module, "umbLookupCommandsHelp")))
            std::fputs(help(), stdout);
}

// For tests only: probes that nobody answers wait this long instead of the
// full five seconds.
void applyTestProbeTimeout(umb::TTraceThread &trace)
{
    if (const char *value = std::getenv("UMB_TEST_PROBE_TIMEOUT_MS")) {
        const int ms = std::atoi(value);
        if (ms > 0 && ms < umb::TTraceThread::probeTimeoutMs)
            trace.setProbeTimeout(ms);
    }
}

int runTrace(const Options &options)
{
    umb::ReportOutput output("routelark", options.rtfFile);
    umb::HeadlessTraceReceiver receiver(output.sink());
    umb::QueueReceiverThread mainThread;

    umb::TTraceThread trace(options.host, static_cast<std::uint8_t>(options.hops), receiver, mainThread);
    applyTestProbeTimeout(trace);
    bool finished = false;
    trace.start([&finished] { finished = true; });
    mainThread.runUntil([&finished] { return finished; });
    trace.wait();
    if (!output.finish())
        return umb::ExitFailed;
    return trace.outcome() == umb::TTraceThread::Outcome::Completed ? umb::ExitOk : umb::ExitFailed;
}

} // namespace

int main(int argc, char **argv)
{
    // Installed with cap_net_raw in the permitted set: keep it out of the
    // effective set until a raw socket is opened.
    umb::RawSocketPrivilege::lower();

    if (argc <= 1)
        return umb::runWindowModule("routelark", argc, argv);

    // IP Information and Who Is Info have options of their own.
    if (asksForLookup(argc, argv))
        return runLookup(argc, argv);

    Options options;
    umb::OptionParser parser("routelark");
    if (!parse(argc, argv, options, parser))
        return umb::ExitUsage;
    if (options.help) {
        std::fputs(usage, stdout);
        printLookupsHelp();
        return umb::ExitOk;
    }
    if (parser.given("--trace"))
        return runTrace(options);
    return parser.refuse("nothing to do");
}
