#pragma once

#include <chrono>
#include <string>

namespace umb {

// Completes an address typed by the user: "http://" goes in front unless the
// address already holds "http://" or starts with "https://" (any letter
// case). A secure address is kept as it is; putting "http://" in front of it
// would make every secure page fail.
std::string completeAddress(const std::string &address);

struct CheckUrlOptions {
    std::chrono::milliseconds connectTimeout{10000};
    // Whole request, headers included; a server that stalls fails the check.
    std::chrono::milliseconds timeout{20000};
};

// The address check shared by the organizer and the analyser: a GET with the
// agent "InetURL:/1.0" that asks past every cache, follows no redirect and
// stops as soon as the status line and headers are in. True for the status
// codes 200 and 302, false for every other status and for every failure.
// Never throws. Blocks until the answer or the timeout.
bool CheckURL(const std::string &url, const CheckUrlOptions &options = {});

} // namespace umb
