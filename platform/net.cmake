# ICMP echo with the internet checksum it shares with the tests' TUN responder,
# name resolution and the raw-socket privilege: GUI-free.
add_library(umb_net STATIC
    ${CMAKE_CURRENT_LIST_DIR}/icmpsocketecho.cpp
    ${CMAKE_CURRENT_LIST_DIR}/internetchecksum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rawsocketprivilege.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resolver.cpp
)
target_include_directories(umb_net PUBLIC ${CMAKE_CURRENT_LIST_DIR})

umb_add_gtest(platform_net_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/icmpsocketecho_test.cpp
    LIBS umb_net umb_testsupport)
target_compile_definitions(platform_net_test PRIVATE UMB_TUNRESPONDER="$<TARGET_FILE:umb_tunresponder>")
add_dependencies(platform_net_test umb_tunresponder)
