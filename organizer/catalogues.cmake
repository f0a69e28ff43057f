# The link button catalogues: the data packet reader and writer, the
# organizer's loader of its three catalogues, and the buttons editor's
# program umbbuttons, whose --list links no Qt (its window is in buttons/).
add_library(umb_catalogues STATIC
    ${CMAKE_CURRENT_LIST_DIR}/base64.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bitmapfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/datapacket.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linkcatalogues.cpp
)
target_include_directories(umb_catalogues PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(umb_catalogues PUBLIC umb_platform pugixml::pugixml)

umb_add_gtest(organizer_catalogues_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/datapacket_test.cpp ${CMAKE_CURRENT_LIST_DIR}/linkcatalogues_test.cpp
    LIBS umb_catalogues)

add_executable(umbbuttons ${CMAKE_CURRENT_LIST_DIR}/buttons/main.cpp)
target_link_libraries(umbbuttons PRIVATE umb_catalogues umb_headless umb_platform)
install(TARGETS umbbuttons RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

umb_add_gtest(organizer_umbbuttons_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/buttons/umbbuttons_test.cpp
    LIBS umb_catalogues umb_testsupport)
target_compile_definitions(organizer_umbbuttons_test PRIVATE UMBBUTTONS_BIN="$<TARGET_FILE:umbbuttons>")
add_dependencies(organizer_umbbuttons_test umbbuttons)

# The default catalogues the organizer copies into the suite's MDB folder at
# its first start, found beside the program in share/umbrane/MDB (build tree
# and installation alike). They are the output of umb_defaultcatalogues
# (scripts/make-default-catalogues.sh).
foreach(catalogue WebPages.XML WebMail.XML UmbApp.XML)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/share/MDB/${catalogue}
                   ${CMAKE_BINARY_DIR}/share/umbrane/MDB/${catalogue} COPYONLY)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/share/MDB/${catalogue} DESTINATION ${CMAKE_INSTALL_DATADIR}/umbrane/MDB)
endforeach()
