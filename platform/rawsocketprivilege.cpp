#include "rawsocketprivilege.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace umb {
namespace {

// Capabilities are per thread; the raw syscalls act on the calling one.
// (libcap would do the same; two calls do not justify the dependency.)
struct CapabilitySets {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    bool read() { return syscall(SYS_capget, &header, data) == 0; }
    bool write() { return syscall(SYS_capset, &header, data) == 0; }

    static constexpr unsigned word = CAP_TO_INDEX(CAP_NET_RAW);
    static constexpr unsigned mask = CAP_TO_MASK(CAP_NET_RAW);
    bool permitted() const { return data[word].permitted & mask; }
    bool effective() const { return data[word].effective & mask; }
    void setEffective(bool on)
    {
        if (on)
            data[word].effective |= mask;
        else
            data[word].effective &= ~mask;
    }
};

} // namespace

RawSocketPrivilege::RawSocketPrivilege()
{
    CapabilitySets caps;
    if (!caps.read() || !caps.permitted() || caps.effective())
        return;
    caps.setEffective(true);
    m_raised = caps.write();
}

RawSocketPrivilege::~RawSocketPrivilege()
{
    if (m_raised)
        lower();
}

void RawSocketPrivilege::lower()
{
    CapabilitySets caps;
    if (!caps.read() || !caps.effective())
        return;
    caps.setEffective(false);
    caps.write();
}

} // namespace umb
