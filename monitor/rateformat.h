#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Texts of the live traffic monitor.
namespace umb {

// Bits per second in decimal steps: "100 MBit/Sec", "1000 Bit/sec".
std::string FormatBitRate(std::uint64_t bitsPerSecond);
// Bytes in steps of 1024: "1.5 KBytes/Sec"; without the unit only the number.
std::string FormatByteRate(std::uint64_t bytes, bool withUnit = true);
// The number part of both: three significant digits in the general format
// with the locale's decimal separator; a scaled amount of four digits
// (1000 to 1023) is written whole instead of in scientific notation.
std::string rateNumber(double value);

// "09:05:07,0042 ms" in local time.
std::string sampleTimeStamp(std::chrono::system_clock::time_point when);
// "<stamp>\tDownload\t<< 001536 Bytes/sec" and the Upload/">> " form.
std::string historyLine(const std::string &stamp, bool download, std::uint64_t bytes);

} // namespace umb
