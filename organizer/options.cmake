# The browser options: what each item of the download and interface lists
# does to the engine, and the proxy port check (GUI-free).
add_library(umb_browseroptions STATIC
    ${CMAKE_CURRENT_LIST_DIR}/browseroptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/requestpolicy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxyport.cpp
)
target_include_directories(umb_browseroptions PUBLIC ${CMAKE_CURRENT_LIST_DIR})

umb_add_gtest(organizer_options_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/browseroptions_test.cpp
    LIBS umb_browseroptions)
