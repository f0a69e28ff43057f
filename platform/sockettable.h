#pragma once

#include "iphelper.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// The IPv4 TCP connections and UDP endpoints with their owning processes.
// Rows come from sock_diag; where that is not available (kernel without
// inet_diag), from /proc/net/tcp and /proc/net/udp. Rows are sorted by local
// address and port, then remote address and port (numerically, as the MIB
// tables are). Linux keeps no creation time for a socket.
namespace umb {

enum class Transport { Tcp, Udp };

Query<std::vector<SocketRow>> socketTable(Transport transport);

// Rows of a /proc/net/tcp or /proc/net/udp text (the fallback source).
std::vector<SocketRow> parseProcNet(std::string_view text, Transport transport);

// Fills pid and application of each row from the socket inodes held open
// in /proc/*/fd; rows of processes we may not look into stay 0 and empty.
void resolveOwners(std::vector<SocketRow> &rows);

void sortSocketRows(std::vector<SocketRow> &rows);

} // namespace umb
