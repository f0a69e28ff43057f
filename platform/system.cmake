# GUI-free system layer: processor usage from /proc/stat, the shell's
# special folders and the suite's folder tree.
add_library(umb_system STATIC
    ${CMAKE_CURRENT_LIST_DIR}/cpuusage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shellfolders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/suitefolders.cpp
)
target_include_directories(umb_system PUBLIC ${CMAKE_CURRENT_LIST_DIR})

umb_add_gtest(platform_system_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/cpuusage_test.cpp ${CMAKE_CURRENT_LIST_DIR}/shellfolders_test.cpp
    LIBS umb_system)
