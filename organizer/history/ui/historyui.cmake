# The "History" tab's widgets and the service that feeds the store from every
# window's page (Qt WebEngine).
add_library(umb_history_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/historyservice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/historygridmodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/historypane.cpp
)
target_include_directories(umb_history_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../../window)
target_link_libraries(umb_history_ui PUBLIC umb_history umb_organizer_icons umb_skin Qt6::Widgets Qt6::WebEngineCore)
umb_qt_target(umb_history_ui)

umb_add_qttest(organizer_history_ui_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/historypane_test.cpp
    LIBS umb_history_ui umb_webview umb_testsupport
    ENVIRONMENT QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
    TIMEOUT 240)
