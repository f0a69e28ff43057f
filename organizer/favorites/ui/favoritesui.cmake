# The favorites part of the "Web Pages" tab and the add-to-favorites dialog (Qt).
add_library(umb_favorites_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/tfavoriteform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/favoritespane.cpp
)
target_include_directories(umb_favorites_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../../window)
target_link_libraries(umb_favorites_ui PUBLIC umb_favorites umb_organizer_icons umb_skin Qt6::Widgets)
umb_qt_target(umb_favorites_ui)

umb_add_qttest(organizer_favorites_ui_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/favoritespane_test.cpp
    LIBS umb_favorites_ui)
