/*
 * Builds the canned RIPE search reply that the tests serve for the loopback address. It is an
 * application/xml whois-resources document holding one inetnum object and one route object.
 */
#include "riperecords.h"

namespace umb::test {

HttpReply loopbackRipeReply()
{
    HttpReply reply;
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = R"(<?xml version="1.0" encoding="UTF-8"?>
<whois-resources xmlns:xlink="http://www.w3.org/1999/xlink"><objects>
<object type="inetnum"><attributes>
<attribute name="inetnum" value="127.0.0.0 - 127.255.255.255"/>
<attribute name="netname" value="LOOPBACK"/>
<attribute name="source" value="RIPE"/>
</attributes></object>
<object type="route"><attributes>
<attribute name="route" value="127.0.0.0/8"/>
<attribute name="origin" value="AS0"/>
<attribute name="source" value="RIPE"/>
</attributes></object>
</objects></whois-resources>)";
    return reply;
}

} // namespace umb::test
