# Compile options shared by everything of ours: strict warnings, and narrow
# literals turned into GBK bytes at compile time while the sources stay UTF-8.
function(frame_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Werror
    -finput-charset=UTF-8 -fexec-charset=GBK)
  target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Product code: no exceptions or RTTI, and laid out so the linker can drop
# whatever a program does not use.
function(frame_product_options target)
  frame_target_options(${target})
  target_compile_options(${target} PRIVATE
    -fno-exceptions -fno-rtti -ffunction-sections -fdata-sections)
endfunction()

# A Windows program on the frame: GUI subsystem, linked statically so that it
# imports system DLLs only, stripped.
function(add_frame_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} WIN32 ${P_SOURCES})
  frame_product_options(${name})
  target_link_libraries(${name} PRIVATE frame_startup ${P_LIBRARIES} frame)
  target_link_options(${name} PRIVATE -static -s -Wl,--gc-sections)
endfunction()
