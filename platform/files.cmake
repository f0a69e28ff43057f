# Files written whole or not at all (GUI-free).
add_library(umb_atomicfile STATIC ${CMAKE_CURRENT_LIST_DIR}/atomicfile.cpp)
target_include_directories(umb_atomicfile PUBLIC ${CMAKE_CURRENT_LIST_DIR})
