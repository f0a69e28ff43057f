# The organizer's URL history (GUI-free): the SQLite store, the time grid
# and the grouping of the list view.
find_package(SQLite3 REQUIRED)
add_library(umb_history STATIC
    ${CMAKE_CURRENT_LIST_DIR}/historystore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/historygrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/historygroups.cpp
)
target_include_directories(umb_history PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_history PUBLIC umb_system PRIVATE SQLite::SQLite3)

umb_add_gtest(organizer_history_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/historystore_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/historygrid_test.cpp
    LIBS umb_history)

# pagewarden --history
add_library(umb_history_command STATIC ${CMAKE_CURRENT_LIST_DIR}/historycommand.cpp)
target_link_libraries(umb_history_command PUBLIC umb_history umb_headless)
umb_add_gtest(organizer_history_command_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/historycommand_test.cpp
    LIBS umb_history umb_testsupport)
target_compile_definitions(organizer_history_command_test PRIVATE PAGEWARDEN_PATH="$<TARGET_FILE:pagewarden>")
add_dependencies(organizer_history_command_test pagewarden)

if(UMB_GUI)
    include(${CMAKE_CURRENT_LIST_DIR}/ui/historyui.cmake)
endif()
