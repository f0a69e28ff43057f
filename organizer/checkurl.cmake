# The address check shared by the organizer and the analyser (GUI-free).
add_library(umb_checkurl STATIC ${CMAKE_CURRENT_LIST_DIR}/checkurl.cpp)
target_include_directories(umb_checkurl PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_checkurl PUBLIC PkgConfig::CURL)

umb_add_gtest(organizer_checkurl_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/checkurl_test.cpp
    LIBS umb_checkurl umb_testsupport)
