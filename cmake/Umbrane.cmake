# umb_add_gtest(NAME SOURCES... LIBS ...): a GoogleTest executable beside the
# code it tests, registered with CTest one case at a time. Tests that need
# root or network namespaces skip themselves (GTEST_SKIP) when they cannot run.
function(umb_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# umb_add_gui_module(PROGRAM SOURCES... LIBS ...): the window half of a
# program, loaded at run time only when the program opens its window, so the
# headless path never pays for Qt Widgets. Installs with it the program's
# PROGRAM.desktop and PROGRAM.svg icon, which sit beside the module's sources.
function(umb_add_gui_module program)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(target ${program}-window)
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    set_target_properties(${target} PROPERTIES PREFIX "lib" AUTOMOC ON)
    install(TARGETS ${target} LIBRARY DESTINATION ${UMB_MODULE_INSTALL_DIR})
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/${program}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/${program}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()

# Qt code is moc'ed per target (GUI-free targets need no moc): call this on
# every target with Q_OBJECT classes.
function(umb_qt_target target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()
