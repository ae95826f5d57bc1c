# The bare programs that the benchmarks measure the product against, built
# in both presets with the product's compile and link options: the 64-bit
# ones run under Wine (tools/benchmark.sh), the 32-bit window is what the
# size report sets beside the shipped programs.
function(add_bare_program name)
  add_executable(${name} ${ARGN})
  frame_product_options(${name})
  frame_program_link_options(${name})
endfunction()

set(bare ${CMAKE_CURRENT_LIST_DIR})
add_bare_program(bare_window WIN32 ${bare}/bare_window.cpp)
add_bare_program(bare_open WIN32 ${bare}/bare_open.cpp)
add_bare_program(bare_open_ole WIN32 ${bare}/bare_open_ole.cpp)
target_link_libraries(bare_open_ole PRIVATE ole32)
add_bare_program(bare_delete ${bare}/bare_delete.cpp)
add_bare_program(bare_progress WIN32 ${bare}/bare_progress.cpp)
target_link_libraries(bare_progress PRIVATE comctl32)
