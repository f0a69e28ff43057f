# The pagewarden program: the window module is loaded at run time; options run
# the headless tools listed in headlesscommands.cpp.
add_library(umb_organizer_headless STATIC
    ${CMAKE_CURRENT_LIST_DIR}/headlesscommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/informationcommands.cpp
)
target_include_directories(umb_organizer_headless PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_organizer_headless PUBLIC umb_organizer_facts umb_headless umb_platform)
target_link_libraries(umb_organizer_headless PRIVATE umb_history_command umb_favorites_command)

add_executable(pagewarden ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(pagewarden PRIVATE umb_organizer_headless umb_platform)
install(TARGETS pagewarden RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

umb_add_gtest(organizer_headless_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/informationcommands_test.cpp
    LIBS umb_testsupport)
target_compile_definitions(organizer_headless_test PRIVATE UMB_PAGEWARDEN="$<TARGET_FILE:pagewarden>")
add_dependencies(organizer_headless_test pagewarden)
