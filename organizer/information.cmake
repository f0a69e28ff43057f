# The organizer's host and domain information reports (GUI-free).
add_library(umb_information STATIC
    ${CMAKE_CURRENT_LIST_DIR}/hostinformation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemhostinformation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domaininformation.cpp
)
target_include_directories(umb_information PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_information PUBLIC umb_text umb_ripe umb_checkurl umb_net umb_system)

# What the organizer itself contributes to the host report.
add_library(umb_organizer_facts STATIC ${CMAKE_CURRENT_LIST_DIR}/organizerfacts.cpp)
target_include_directories(umb_organizer_facts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_organizer_facts PUBLIC umb_information umb_organizer_settings)

umb_add_gtest(organizer_information_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/hostinformation_test.cpp ${CMAKE_CURRENT_LIST_DIR}/domaininformation_test.cpp
    LIBS umb_information umb_testsupport)
