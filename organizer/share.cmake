# Files delivered with pagewarden besides the catalogues (catalogues.cmake):
# the default settings Config/WebTools.ini and the start page start.html. They
# go to share/umbrane/ in the build tree and in the installed prefix alike,
# beside bin/, where the program finds them by its own path (deliveredFolder()).
set(UMB_ORGANIZER_SHARE_FILES Config/WebTools.ini start.html)
set(_umb_share_outputs)
foreach(file IN LISTS UMB_ORGANIZER_SHARE_FILES)
    set(out ${CMAKE_BINARY_DIR}/share/umbrane/${file})
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/share/${file} ${out}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/share/${file})
    list(APPEND _umb_share_outputs ${out})
    get_filename_component(folder ${file} DIRECTORY)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/share/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/umbrane/${folder})
endforeach()
add_custom_target(pagewarden_share ALL DEPENDS ${_umb_share_outputs})
