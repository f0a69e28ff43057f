# RTF output of the styled document: GUI-free, used by every program's
# --rtf option and by the log editor panel's save and report commands.
add_library(umb_rtf STATIC ${CMAKE_CURRENT_LIST_DIR}/rtfwriter.cpp)
target_link_libraries(umb_rtf PUBLIC umb_text PRIVATE umb_atomicfile)

umb_add_gtest(shell_rtf_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtfwriter_test.cpp LIBS umb_rtf)
