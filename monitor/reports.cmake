# flowmere's GUI-free half: the network report, the live traffic monitor,
# the system report and the headless program.
add_library(umb_monitor STATIC
    ${CMAKE_CURRENT_LIST_DIR}/networksource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/networkreport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rateformat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trafficmonitor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemreport.cpp
)
target_include_directories(umb_monitor PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_monitor PUBLIC umb_iphelper umb_text)

add_executable(flowmere ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(flowmere PRIVATE umb_monitor umb_headless umb_platform)
install(TARGETS flowmere RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

umb_add_gtest(monitor_reports_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/networkreport_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/trafficmonitor_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/systemreport_test.cpp
    LIBS umb_monitor)

umb_add_gtest(monitor_netns_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/flowmere_netns_test.cpp
    LIBS umb_testsupport)
target_compile_definitions(monitor_netns_test PRIVATE FLOWMERE_BIN="$<TARGET_FILE:flowmere>")
add_dependencies(monitor_netns_test flowmere)
