# The whois client: a blocking TCP client with bounded waits and traffic
# callbacks. GUI-free.
add_library(umb_whois STATIC ${CMAKE_CURRENT_LIST_DIR}/whoisclient.cpp)
target_include_directories(umb_whois PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# The loopback whois server the tests of the lookups share.
add_library(umb_testwhoisserver STATIC ${CMAKE_CURRENT_LIST_DIR}/testwhoisserver.cpp)
target_include_directories(umb_testwhoisserver PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_testwhoisserver PUBLIC Threads::Threads)

umb_add_gtest(platform_whois_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/whoisclient_test.cpp
    LIBS umb_whois umb_testwhoisserver)
