# The side-panel tools that act on the browser (Qt): the browser options and
# proxy applied to the web engine, the "Information" and "System Tools"
# panes. A library of their own, so their tests run without the window.
add_library(umb_organizer_tools STATIC
    ${CMAKE_CURRENT_LIST_DIR}/engineoptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/informationpane.cpp
    ${CMAKE_CURRENT_LIST_DIR}/optionsinterceptor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panestyle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/presslabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxyoptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemtoolspane.cpp
)
target_include_directories(umb_organizer_tools PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_organizer_tools PUBLIC umb_information umb_browseroptions umb_logeditor umb_shell_ui
    umb_skin Qt6::Widgets Qt6::WebEngineCore Qt6::Network)
umb_qt_target(umb_organizer_tools)

umb_add_qttest(organizer_engine_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/engineoptions_test.cpp
    LIBS umb_organizer_tools umb_webview umb_testsupport
    ENVIRONMENT QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
    TIMEOUT 240)
umb_add_qttest(organizer_tools_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/organizertools_test.cpp
    LIBS umb_organizer_tools umb_webview umb_testsupport
    ENVIRONMENT QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
    TIMEOUT 240)
