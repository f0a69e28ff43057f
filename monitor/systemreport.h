#pragma once

#include "styledtextsink.h"
#include "sysinfo.h"

#include <string>
#include <utility>
#include <vector>

// The five-section system report. Disks are named by mount point
// ("Disk:\t\t\t/home") where Windows names a drive letter; the
// Linux sources of every value are described in platform/sysinfo.h.
namespace umb {

// What the report reads; the tests hand in their own facts.
class SystemSource {
public:
    virtual ~SystemSource() = default;
    virtual std::string computerName() = 0;
    virtual std::string userName() = 0;
    virtual std::string dotNetVersion() = 0;
    virtual MemoryLayout memoryLayout() = 0;
    virtual std::vector<Volume> fixedVolumes() = 0;
    virtual std::vector<std::string> displayDevices() = 0;
    virtual std::vector<std::pair<std::string, std::string>> shellFolders() = 0;
};

class LocalSystemSource : public SystemSource {
public:
    std::string computerName() override { return umb::computerName(); }
    std::string userName() override { return umb::userName(); }
    std::string dotNetVersion() override { return umb::dotNetVersion(); }
    MemoryLayout memoryLayout() override { return umb::memoryLayout(); }
    std::vector<Volume> fixedVolumes() override { return umb::fixedVolumes(); }
    std::vector<std::string> displayDevices() override { return umb::displayDevices(); }
    std::vector<std::pair<std::string, std::string>> shellFolders() override { return umb::userFolders(); }
};

// "64" for 65536 bytes: bytes / 1024 in the general format, 15 digits.
std::string kbyteAmount(std::uint64_t bytes);
// The pointer value in upper-case hex, as wide as a pointer.
std::string addressText(std::uint64_t address);

void WriteSystemInfo(StyledTextSink &sink, SystemSource &source);
void WriteCpuInfo(StyledTextSink &sink, SystemSource &source);
void WriteDiskInfo(StyledTextSink &sink, SystemSource &source);
void WriteDisplayAdapters(StyledTextSink &sink, SystemSource &source);
void WriteShellFolders(StyledTextSink &sink, SystemSource &source);

// The whole report, from a cleared sink on.
void WriteSystemReport(StyledTextSink &sink, SystemSource &source);

} // namespace umb
