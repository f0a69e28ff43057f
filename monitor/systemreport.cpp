/*
 * Writes the five-section system report from a SystemSource into a styled sink. WriteSystemReport
 * clears the sink, then writes each section as a bold title, a blank line, the section writer's
 * output and two blanks, with only one blank after the last section. kbyteAmount and addressText
 * format the memory values of the CPU section.
 */
#include "systemreport.h"

#include <cstdio>

namespace umb {

namespace {
// Bold is switched off again, so only the title line is bold.
void title(StyledTextSink &sink, std::string_view text)
{
    sink.setBold(true);
    sink.addLine(text);
    sink.setBold(false);
}
} // namespace

std::string kbyteAmount(std::uint64_t bytes)
{
    char buf[64];
    // 4096 gives "4" and 1536 gives "1.5"; 15 significant digits keep large amounts whole.
    std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(bytes) / 1024.0);
    return buf;
}

std::string addressText(std::uint64_t address)
{
    char buf[32];
    // The field width is twice the pointer size, zero padded: 16 hex digits on a 64-bit build.
    std::snprintf(buf, sizeof buf, "%0*llX", static_cast<int>(sizeof(void *) * 2),
                  static_cast<unsigned long long>(address));
    return buf;
}

void WriteSystemInfo(StyledTextSink &sink, SystemSource &source)
{
    sink.addLine("Computer name:\t\t" + source.computerName());
    sink.addLine("User name:\t\t" + source.userName());
    sink.addLine(".NET Version:\t\t" + source.dotNetVersion());
}

void WriteCpuInfo(StyledTextSink &sink, SystemSource &source)
{
    const MemoryLayout m = source.memoryLayout();
    sink.addLine("Lowest memory address accessible to applications and DLL:\t" + addressText(m.lowestAddress));
    sink.addLine("Highest memory address accessible to applications and DLL:\t" + addressText(m.highestAddress));
    sink.addLine("Granularity with which virtual memory is allocated:\t" + kbyteAmount(m.allocationGranularity) + "\tKByte");
    sink.addLine("Page size:\t\t\t\t\t" + kbyteAmount(m.pageSize) + "\tKByte");
    sink.addLine("ActiveProcessorMask:\t\t\t\t" + std::to_string(m.activeProcessorMask));
    sink.addLine("OEMID:\t\t\t\t\t\t" + std::to_string(m.oemId));
    sink.addLine("Number of processors:\t\t\t\t" + std::to_string(m.numberOfProcessors));
    sink.addLine("Processor Type:\t\t\t\t\t" + std::to_string(m.processorType));
    sink.addLine("Processor Revision:\t\t\t\t\t" + std::to_string(m.processorRevision));
}

void WriteDiskInfo(StyledTextSink &sink, SystemSource &source)
{
    // All volumes go into one string for a single addLine, with CRLF breaks inside and a blank
    // line after each volume; with no volumes, one empty line is added.
    std::string text;
    char buf[32];
    for (const Volume &v : source.fixedVolumes()) {
        text += "Disk:\t\t\t" + v.mountPoint + "\r\n";
        text += "Name:\t\t\t" + v.label + "\r\n";
        text += "File system:\t\t" + v.fileSystem + "\r\n";
        // The serial prints as eight upper-case hex digits, and the flags as at least four.
        std::snprintf(buf, sizeof buf, "%08X", v.serial);
        text += std::string("Serial No:\t\t\t") + buf + "\r\n";
        text += "Max component length:\t" + std::to_string(v.maxComponentLength) + "\r\n";
        std::snprintf(buf, sizeof buf, "%04X", v.flags);
        text += std::string("Flags: \t\t\t") + buf + "\r\n\r\n";
    }
    sink.addLine(text);
}

void WriteDisplayAdapters(StyledTextSink &sink, SystemSource &source)
{
    // Each device name is cut to 128 characters.
    for (const std::string &device : source.displayDevices())
        sink.addLine(device.substr(0, 128));
}

void WriteShellFolders(StyledTextSink &sink, SystemSource &source)
{
    // Folders are numbered 5.1, 5.2, and on in the source's order; each gets a bold heading, its
    // path and a blank line.
    int i = 0;
    for (const auto &[name, path] : source.shellFolders()) {
        sink.setBold(true);
        sink.addLine("5." + std::to_string(++i) + ". " + name);
        sink.setBold(false);
        sink.addLine(path);
        sink.addLine("");
    }
}

void WriteSystemReport(StyledTextSink &sink, SystemSource &source)
{
    sink.clear();
    title(sink, "1. SYSTEM INFO");
    sink.addLine("");
    WriteSystemInfo(sink, source);
    sink.addLine("");
    sink.addLine("");
    title(sink, "2. CPU INFO");
    sink.addLine("");
    WriteCpuInfo(sink, source);
    sink.addLine("");
    sink.addLine("");
    title(sink, "3. HDD INFO");
    sink.addLine("");
    WriteDiskInfo(sink, source);
    sink.addLine("");
    sink.addLine("");
    title(sink, "4. DISPLAY ADAPTERS INFORMATION");
    sink.addLine("");
    WriteDisplayAdapters(sink, source);
    sink.addLine("");
    sink.addLine("");
    title(sink, "5. SPECIAL WINDOWS FOLDERS");
    sink.addLine("");
    WriteShellFolders(sink, source);
    sink.addLine("");
}

} // namespace umb
