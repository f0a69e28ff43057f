# The whois client: a blocking TCP client with bounded waits and traffic
# callbacks. GUI-free.
add_library(umb_whois STATIC ${CMAKE_CURRENT_LIST_DIR}/whoisclient.cpp)
target_include_directories(umb_whois PUBLIC ${CMAKE_CURRENT_LIST_DIR})

umb_add_gtest(platform_whois_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/whoisclient_test.cpp
    LIBS umb_whois umb_testsupport)
