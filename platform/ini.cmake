# INI settings files (case-insensitive sections and keys, atomic save):
# GUI-free, used by the analyser's and the organizer's settings.
add_library(umb_ini STATIC ${CMAKE_CURRENT_LIST_DIR}/inifile.cpp)
target_include_directories(umb_ini PUBLIC ${CMAKE_CURRENT_LIST_DIR})

umb_add_gtest(platform_ini_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inifile_test.cpp LIBS umb_ini)
