# The organizer's list pictures in the suite's colours (Qt).
add_library(umb_organizer_icons STATIC ${CMAKE_CURRENT_LIST_DIR}/listicons.cpp)
target_include_directories(umb_organizer_icons PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_organizer_icons PUBLIC umb_skin Qt6::Gui)
