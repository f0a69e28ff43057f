# The favorites part of the "Web Pages" tab and the add-to-favorites dialog (Qt).
add_library(umb_favorites_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/tfavoriteform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/favoritespane.cpp
)
target_include_directories(umb_favorites_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../../window)
target_link_libraries(umb_favorites_ui PUBLIC umb_favorites umb_skin Qt6::Widgets)
umb_qt_target(umb_favorites_ui)

add_executable(organizer_favorites_ui_test ${CMAKE_CURRENT_LIST_DIR}/favoritespane_test.cpp)
target_link_libraries(organizer_favorites_ui_test PRIVATE umb_favorites_ui Qt6::Test)
umb_qt_target(organizer_favorites_ui_test)
add_test(NAME organizer_favorites_ui_test COMMAND organizer_favorites_ui_test)
set_tests_properties(organizer_favorites_ui_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
