# The organizer's settings file, the browser's own state file and the default
# files copied into the suite tree (GUI-free).
add_library(umb_organizer_settings STATIC
    ${CMAKE_CURRENT_LIST_DIR}/browserregistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/organizerfiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/webtoolssettings.cpp
)
target_include_directories(umb_organizer_settings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_organizer_settings PUBLIC umb_ini umb_system umb_platform)

umb_add_gtest(organizer_settings_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/webtoolssettings_test.cpp ${CMAKE_CURRENT_LIST_DIR}/browserregistry_test.cpp
    LIBS umb_organizer_settings)
target_compile_definitions(organizer_settings_test PRIVATE UMB_ORGANIZER_SHARE_DIR="${CMAKE_CURRENT_LIST_DIR}/share")
