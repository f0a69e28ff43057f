# ICMP echo, name resolution and the raw-socket privilege: GUI-free.
add_library(umb_net STATIC
    ${CMAKE_CURRENT_LIST_DIR}/icmpsocketecho.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rawsocketprivilege.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resolver.cpp
)
target_include_directories(umb_net PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# What network tests share: child processes with a time limit, network
# namespaces with their own hosts and resolv.conf, routed namespace chains
# and scripted TUN routes answered by umb_tunresponder.
add_library(umb_nettest STATIC
    ${CMAKE_CURRENT_LIST_DIR}/testing/process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/testing/netnamespace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/testing/namespaceroute.cpp
    ${CMAKE_CURRENT_LIST_DIR}/testing/tunroute.cpp
)
target_include_directories(umb_nettest PUBLIC ${CMAKE_CURRENT_LIST_DIR}/testing)

add_executable(umb_tunresponder ${CMAKE_CURRENT_LIST_DIR}/testing/tunresponder.cpp)

umb_add_gtest(platform_net_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/icmpsocketecho_test.cpp
    LIBS umb_net umb_nettest)
target_compile_definitions(platform_net_test PRIVATE UMB_TUNRESPONDER="$<TARGET_FILE:umb_tunresponder>")
add_dependencies(platform_net_test umb_tunresponder)
