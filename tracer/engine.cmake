# The trace engine (GUI-free) and the routelark program, whose headless
# path links no Qt: the window is a module loaded only without arguments.
add_library(umb_trace STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ttracethread.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemtracenetwork.cpp
    ${CMAKE_CURRENT_LIST_DIR}/headlesstracereceiver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runningtraces.cpp
)
target_include_directories(umb_trace PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_trace PUBLIC umb_net umb_text umb_handover Threads::Threads)

add_executable(routelark ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(routelark PRIVATE umb_trace umb_headless umb_platform)

install(TARGETS routelark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# ICMP for normal users: cap_net_raw in the permitted set only; the program
# raises it just while it opens a raw socket. Needs root (and libcap2-bin).
install(CODE "
    set(umb_routelark \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:routelark>\")
    execute_process(COMMAND id -u OUTPUT_VARIABLE umb_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_program(umb_setcap setcap PATHS /usr/sbin /sbin)
    if(NOT umb_uid STREQUAL \"0\")
        message(STATUS \"Not root: \${umb_routelark} gets no cap_net_raw; ICMP then needs net.ipv4.ping_group_range\")
    elseif(NOT umb_setcap)
        message(WARNING \"setcap not found (package libcap2-bin): \${umb_routelark} gets no cap_net_raw\")
    else()
        execute_process(COMMAND \${umb_setcap} cap_net_raw+p \${umb_routelark} RESULT_VARIABLE umb_rc)
        if(umb_rc EQUAL 0)
            message(STATUS \"Set cap_net_raw+p on \${umb_routelark}\")
        else()
            message(WARNING \"setcap cap_net_raw+p \${umb_routelark} failed\")
        endif()
    endif()
")

umb_add_gtest(tracer_engine_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ttracethread_test.cpp
    LIBS umb_trace)

# The program end to end; the route, input and privilege cases make their
# own network namespaces and skip themselves without root.
umb_add_gtest(tracer_routelark_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/routelark_test.cpp
    LIBS umb_testsupport)
target_compile_definitions(tracer_routelark_test PRIVATE
    UMB_ROUTELARK="$<TARGET_FILE:routelark>"
    UMB_TUNRESPONDER="$<TARGET_FILE:umb_tunresponder>")
add_dependencies(tracer_routelark_test routelark umb_tunresponder)
