# Files delivered with pagewarden: everything under share/ (Config/WebTools.ini,
# MDB/ catalogues, the start page). They go to share/umbrane/pagewarden/ in the
# build tree and in the installed prefix alike, beside bin/, where the program
# finds them by its own path (deliveredFolder()).
file(GLOB_RECURSE UMB_ORGANIZER_SHARE CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR}/share
    ${CMAKE_CURRENT_LIST_DIR}/share/*)
set(UMB_ORGANIZER_SHARE_OUT ${CMAKE_BINARY_DIR}/share/umbrane/pagewarden)
set(_umb_share_outputs)
foreach(file IN LISTS UMB_ORGANIZER_SHARE)
    add_custom_command(OUTPUT ${UMB_ORGANIZER_SHARE_OUT}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/share/${file} ${UMB_ORGANIZER_SHARE_OUT}/${file}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/share/${file})
    list(APPEND _umb_share_outputs ${UMB_ORGANIZER_SHARE_OUT}/${file})
endforeach()
add_custom_target(pagewarden_share ALL DEPENDS ${_umb_share_outputs})
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/share/ DESTINATION ${CMAKE_INSTALL_DATADIR}/umbrane/pagewarden)
