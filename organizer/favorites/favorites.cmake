# The organizer's favorites (GUI-free): internet-shortcut files, the
# favorites folder and the bookmark export.
add_library(umb_favorites STATIC
    ${CMAKE_CURRENT_LIST_DIR}/internetshortcut.cpp
    ${CMAKE_CURRENT_LIST_DIR}/favoritesfolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bookmarkexport.cpp
)
target_include_directories(umb_favorites PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_favorites PUBLIC umb_ini umb_system umb_atomicfile)

umb_add_gtest(organizer_favorites_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/internetshortcut_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/favoritesfolder_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/bookmarkexport_test.cpp
    LIBS umb_favorites)
# The system's Python carries Debian's python3-bs4; a user's own Python may not.
find_program(UMB_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT UMB_SYSTEM_PYTHON)
    find_program(UMB_SYSTEM_PYTHON python3)
endif()
target_compile_definitions(organizer_favorites_test PRIVATE
    BOOKMARK_READER="${UMB_SYSTEM_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/readbookmarks.py")

# pagewarden --export-favorites
add_library(umb_favorites_command STATIC ${CMAKE_CURRENT_LIST_DIR}/exportcommand.cpp)
target_link_libraries(umb_favorites_command PUBLIC umb_favorites umb_headless)
umb_add_gtest(organizer_export_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/exportcommand_test.cpp
    LIBS umb_favorites umb_testsupport)
target_compile_definitions(organizer_export_command_test PRIVATE PAGEWARDEN_PATH="$<TARGET_FILE:pagewarden>")
add_dependencies(organizer_export_command_test pagewarden)

if(UMB_GUI)
    include(${CMAKE_CURRENT_LIST_DIR}/ui/favoritesui.cmake)
endif()
