# The analyser's GUI-free core: our HTML parser component (libcurl, iconv,
# gumbo), the element report writers, the analysis run and the headless
# tagsifter program.
add_library(umb_analyser STATIC
    ${CMAKE_CURRENT_LIST_DIR}/domvalues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mimedatabase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagedecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/htmlserializer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gumboarena.cpp
    ${CMAKE_CURRENT_LIST_DIR}/markupbounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pagedownload.cpp
    ${CMAKE_CURRENT_LIST_DIR}/documentinformation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/elementwalker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pageparser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filterlist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/elementreportwriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reportbatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/analysisrun.cpp
)
target_include_directories(umb_analyser PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_analyser PUBLIC umb_text umb_checkurl PkgConfig::CURL PkgConfig::GUMBO pugixml::pugixml
    Threads::Threads)

add_executable(tagsifter ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/batchedstdout.cpp)
target_link_libraries(tagsifter PRIVATE umb_analyser umb_headless umb_platform)
install(TARGETS tagsifter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

umb_add_gtest(analyser_writer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/elementreportwriter_test.cpp LIBS umb_analyser)
umb_add_gtest(analyser_values_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/domvalues_test.cpp LIBS umb_analyser)
umb_add_gtest(analyser_parser_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pageparser_test.cpp
    LIBS umb_analyser umb_testsupport)
umb_add_gtest(analyser_run_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/analysisrun_test.cpp
    LIBS umb_analyser umb_testsupport)
target_compile_definitions(analyser_run_test PRIVATE TAGSIFTER_PATH="$<TARGET_FILE:tagsifter>")
add_dependencies(analyser_run_test tagsifter)
