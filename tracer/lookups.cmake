# The RIPE and whois lookups (GUI-free). The RIPE lookup is its own library:
# the web organizer's host information uses it too.
add_library(umb_ripe STATIC ${CMAKE_CURRENT_LIST_DIR}/ripelookup.cpp)
target_include_directories(umb_ripe PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_ripe PUBLIC umb_text PRIVATE PkgConfig::CURL pugixml::pugixml)

add_library(umb_lookups STATIC
    ${CMAKE_CURRENT_LIST_DIR}/whoisreformat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lookupcommands.cpp
)
target_include_directories(umb_lookups PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_lookups PUBLIC umb_ripe umb_whois umb_headless)

# routelark --ripe and --whois: a module the program loads only for these
# options, so that a trace does not pay for loading libcurl (tracer/main.cpp).
umb_add_program_module(routelark lookups SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookupsmodule.cpp LIBS umb_lookups)
add_dependencies(routelark routelark-lookups)

umb_add_gtest(tracer_lookups_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ripelookup_test.cpp ${CMAKE_CURRENT_LIST_DIR}/whoisreformat_test.cpp
    LIBS umb_lookups umb_testsupport)
