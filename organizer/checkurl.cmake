# The address check shared by the organizer and the analyser (GUI-free).
add_library(umb_checkurl STATIC checkurl.cpp)
target_include_directories(umb_checkurl PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(umb_checkurl PUBLIC PkgConfig::CURL)

# The loopback HTTP server the tests of the organizer and the analyser share.
add_library(umb_testhttpserver STATIC testhttpserver.cpp)
target_include_directories(umb_testhttpserver PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(umb_testhttpserver PUBLIC Threads::Threads)

umb_add_gtest(checkurl_test SOURCES checkurl_test.cpp LIBS umb_checkurl umb_testhttpserver)
