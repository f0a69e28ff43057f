# How targets are named (copy the pattern of the folder next door):
#   umb_NAME                 a library (umb_trace, umb_checkurl, umb_skin)
#   umb_FOLDER_window        the window library of a program folder (umb_tracer_window)
#   PROGRAM                  a program (routelark); PROGRAM-PIECE its run-time modules (routelark-window)
#   FOLDER_PIECE_test        a test of FOLDER/ (tracer_engine_test, tracer_window_test)
#   FOLDER_PIECE_bench       a benchmark, sources in bench/FOLDER/ (tracer_timegraph_bench)
#   NAME_fuzz                a fuzz harness of fuzz/ (umb_add_fuzzer in fuzz/CMakeLists.txt)
#   umb_NAME (executable)    a helper program of tests or benchmarks (umb_tunresponder)
# Each folder has one CMakeLists.txt; larger folders split it into NAME.cmake
# fragments that it includes plainly and that use CMAKE_CURRENT_LIST_DIR.

# umb_add_gtest(NAME SOURCES... LIBS ... [LABELS ...]): a GoogleTest
# executable beside the code it tests, registered with CTest one case at a
# time. Tests that need root or network namespaces skip themselves
# (GTEST_SKIP) when they cannot run.
function(umb_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# umb_add_qttest(NAME SOURCES... LIBS ... [ENVIRONMENT VAR=value...]
# [TIMEOUT SECONDS]): a QtTest executable beside the widgets it tests, run on
# the offscreen platform (umb::test::useOffscreenScreen gives it a larger
# screen when a window needs one).
function(umb_add_qttest name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    add_test(NAME ${name} COMMAND ${name})
    set(environment QT_QPA_PLATFORM=offscreen ${ARG_ENVIRONMENT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    if(ARG_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
endfunction()

# umb_add_bench(NAME SOURCES... LIBS ...): a Google Benchmark executable;
# nothing when Google Benchmark is not installed. Figures go to
# bench/README.md.
function(umb_add_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT benchmark_FOUND)
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()

# umb_add_program_module(PROGRAM PIECE SOURCES... LIBS ...): a part of a
# program that it loads at run time (libPROGRAM-PIECE.so beside it), so a
# run that does not use it never pays for loading its libraries.
function(umb_add_program_module program piece)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(target ${program}-${piece})
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    set_target_properties(${target} PROPERTIES PREFIX "lib")
    install(TARGETS ${target} LIBRARY DESTINATION ${UMB_MODULE_INSTALL_DIR})
endfunction()

# umb_add_gui_module(PROGRAM SOURCES... LIBS ...): the window half of a
# program, loaded only when the program opens its window, so the headless
# path never pays for Qt Widgets. Installs with it the program's
# PROGRAM.desktop and PROGRAM.svg icon, which sit beside the module's sources.
function(umb_add_gui_module program)
    umb_add_program_module(${program} window ${ARGN})
    set_target_properties(${program}-window PROPERTIES AUTOMOC ON)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${program}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()

# Qt code is moc'ed per target (GUI-free targets need no moc): call this on
# every library with Q_OBJECT classes.
function(umb_qt_target target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()
