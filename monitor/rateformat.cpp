/*
 * Turns raw counts into the monitor's rate and history text. Both rate formatters pick a unit by
 * strict comparison, scale the count and pass it through rateNumber. sampleTimeStamp and
 * historyLine build the timestamped history lines.
 */
#include "rateformat.h"

#include <cstdio>
#include <ctime>

namespace umb {

std::string rateNumber(double value)
{
    char buf[64];
    // With %.3g, 1023.9 would print as "1.02e+03"; from 999.5 up, %.0f prints "1024" instead.
    std::snprintf(buf, sizeof buf, value >= 999.5 ? "%.0f" : "%.3g", value);
    return buf;
}

std::string FormatBitRate(std::uint64_t v)
{
    const double d = static_cast<double>(v);
    // Strict comparison: exactly 1000000000 stays in MBit and prints "1000 MBit/Sec".
    if (v > 1000000000u)
        return rateNumber(d / 1e9) + " GBit/Sec";
    if (v > 1000000u)
        return rateNumber(d / 1e6) + " MBit/Sec";
    if (v > 1000u)
        return rateNumber(d / 1e3) + " KBit/Sec";
    // Up to 1000 the count prints as a plain integer, with lower-case "sec".
    return std::to_string(v) + " Bit/sec";
}

std::string FormatByteRate(std::uint64_t v, bool withUnit)
{
    const double d = static_cast<double>(v);
    std::string number;
    const char *unit;
    if (v > 1073741824u) {
        number = rateNumber(d / 1073741824.0);
        unit = " GBytes/Sec";
    } else if (v > 1048576u) {
        number = rateNumber(d / 1048576.0);
        unit = " MBytes/Sec";
    } else if (v > 1024u) {
        number = rateNumber(d / 1024.0);
        unit = " KBytes/Sec";
    } else {
        number = rateNumber(d);
        unit = " Bytes/Sec";
    }
    return withUnit ? number + unit : number;
}

std::string sampleTimeStamp(std::chrono::system_clock::time_point when)
{
    const auto t = std::chrono::system_clock::to_time_t(when);
    // Negative before the epoch, which the print corrects by adding 1000.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    ::localtime_r(&t, &local);
    char buf[48];
    // %.4d pads the milliseconds to four digits: 42 becomes 0042.
    std::snprintf(buf, sizeof buf, "%.2d:%.2d:%.2d,%.4d ms", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms < 0 ? ms + 1000 : ms));
    return buf;
}

std::string historyLine(const std::string &stamp, bool download, std::uint64_t bytes)
{
    char buf[32];
    // Pads to at least six digits: 1536 becomes 001536.
    std::snprintf(buf, sizeof buf, "%.6llu", static_cast<unsigned long long>(bytes));
    return stamp + (download ? "\tDownload\t<< " : "\tUpload\t>> ") + buf + " Bytes/sec";
}

} // namespace umb
