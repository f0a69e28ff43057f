// routelark: the route tracer. With arguments it runs headless and prints
// the trace log; without, it opens the trace window.

#include "headlesstracereceiver.h"
#include "plaintextsink.h"
#include "queuereceiverthread.h"
#include "rawsocketprivilege.h"
#include "rtfwriter.h"
#include "styleddocument.h"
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
    bool trace = false;
    std::string host;
    int hops = 30;
    std::string rtfFile;
};

int refuse(const std::string &message)
{
    std::fprintf(stderr, "routelark: %s\nTry 'routelark --help'.\n", message.c_str());
    return 2;
}

bool parseHops(std::string_view text, int &hops)
{
    if (text.empty() || text.size() > 2)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    hops = value;
    return hops >= 5 && hops <= 50;
}

// Reads the options; returns 0, or the exit status after a message.
int parse(int argc, char **argv, Options &options)
{
    bool hopsGiven = false;
    bool rtfGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
            return true;
        };

        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--trace") {
            if (!takeValue())
                return refuse("--trace needs a host name or address");
            options.trace = true;
            options.host = value;
        } else if (arg == "--hops") {
            if (!takeValue() || !parseHops(value, options.hops))
                return refuse("--hops needs a whole number from 5 to 50");
            hopsGiven = true;
        } else if (arg == "--rtf") {
            if (!takeValue() || value.empty())
                return refuse("--rtf needs a file name");
            options.rtfFile = value;
            rtfGiven = true;
        } else {
            return refuse("unknown option '" + std::string(arg) + "'");
        }
    }
    if (options.help)
        return 0;
    if (!options.trace && (hopsGiven || rtfGiven))
        return refuse("--hops and --rtf go with --trace HOST");
    return 0;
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
        return 127;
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
    umb::StyledDocument document;
    umb::PlainTextSink stdoutSink;
    umb::StyledTextSink &log = options.rtfFile.empty() ? static_cast<umb::StyledTextSink &>(stdoutSink)
                                                       : document;
    umb::HeadlessTraceReceiver receiver(log);
    umb::QueueReceiverThread mainThread;

    umb::TTraceThread trace(options.host, static_cast<std::uint8_t>(options.hops), receiver, mainThread);
    applyTestProbeTimeout(trace);
    bool finished = false;
    trace.start([&finished] { finished = true; });
    mainThread.runUntil([&finished] { return finished; });
    trace.wait();
    stdoutSink.finish();

    if (!options.rtfFile.empty()) {
        std::string error;
        if (!umb::saveRtf(document, options.rtfFile, &error)) {
            std::fprintf(stderr, "routelark: %s: %s\n", options.rtfFile.c_str(), error.c_str());
            return 1;
        }
    }
    return trace.outcome() == umb::TTraceThread::Outcome::Completed ? 0 : 1;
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
    if (const int status = parse(argc, argv, options))
        return status;
    if (options.help) {
        std::fputs(usage, stdout);
        printLookupsHelp();
        return 0;
    }
    if (options.trace)
        return runTrace(options);
    return refuse("nothing to do");
}
