#pragma once

namespace umb {

// CAP_NET_RAW handling for a program installed with `setcap cap_net_raw+p`:
// the capability stays in the permitted set and is raised into the effective
// set of the calling thread only while a raw socket is opened.
class RawSocketPrivilege {
public:
    // Raises CAP_NET_RAW when it is permitted but not effective.
    RawSocketPrivilege();
    // Lowers it again if this object raised it.
    ~RawSocketPrivilege();
    RawSocketPrivilege(const RawSocketPrivilege &) = delete;
    RawSocketPrivilege &operator=(const RawSocketPrivilege &) = delete;

    bool raised() const { return m_raised; }

    // Takes CAP_NET_RAW out of the calling thread's effective set (it stays
    // permitted). Programs call this first thing, so threads started later
    // run without it unless they raise it.
    static void lower();

private:
    bool m_raised = false;
};

} // namespace umb
