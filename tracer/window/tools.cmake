# The log editor panel and the RIPE and whois lookups on the trace window.
target_sources(umb_traceform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/tracelookups.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tracetools.cpp
)
target_link_libraries(umb_traceform PUBLIC umb_logeditor umb_lookups)

add_executable(traceform_lookups_test ${CMAKE_CURRENT_LIST_DIR}/tracelookups_test.cpp)
target_link_libraries(traceform_lookups_test PRIVATE umb_traceform umb_testhttpserver umb_testwhoisserver Qt6::Test)
umb_qt_target(traceform_lookups_test)
add_test(NAME traceform_lookups_test COMMAND traceform_lookups_test)
set_tests_properties(traceform_lookups_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# Who Is Info's reformatting of a large reply (bench/README.md).
if(benchmark_FOUND)
    add_executable(whois_reformat_bench ${PROJECT_SOURCE_DIR}/bench/lookups/reformat_bench.cpp)
    target_link_libraries(whois_reformat_bench PRIVATE umb_traceform benchmark::benchmark Qt6::Widgets)
endif()
