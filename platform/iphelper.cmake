# Network state for flowmere: rtnetlink, sock_diag, /proc/net, /sys/class/net,
# resolver and lease files; system facts for the system report. GUI-free.
add_library(umb_iphelper STATIC
    ${CMAKE_CURRENT_LIST_DIR}/netlink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/iphelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sockettable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/snmpstats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resolverconfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sysinfo.cpp
)
target_include_directories(umb_iphelper PUBLIC ${CMAKE_CURRENT_LIST_DIR})
