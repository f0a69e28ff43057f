# The CPU meter's tick: GUI-free, read by every window's CPU timer.
add_library(umb_cpumeter STATIC ${CMAKE_CURRENT_LIST_DIR}/cpumeter.cpp)
target_include_directories(umb_cpumeter PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_cpumeter PUBLIC umb_system)

umb_add_gtest(shell_cpumeter_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cpumeter_test.cpp LIBS umb_cpumeter)
