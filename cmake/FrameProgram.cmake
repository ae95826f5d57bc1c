# Compile options shared by everything of ours: strict warnings, and narrow
# literals turned into GBK bytes at compile time while the sources stay UTF-8.
function(frame_target_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Werror
    -finput-charset=UTF-8 -fexec-charset=GBK)
  target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  # What C++ leaves undefined (a null pointer passed to memcpy, a conversion
  # out of range, an overflow, a misaligned access) stops the program at
  # once in the build the tests run, instead of passing unnoticed.
  if(FRAME_UB_TRAPS)
    target_compile_options(${target} PRIVATE
      -fsanitize=undefined,float-cast-overflow -fsanitize-undefined-trap-on-error)
  endif()
endfunction()

# Product code: no exceptions or RTTI, and laid out so the linker can drop
# whatever a program does not use.
function(frame_product_options target)
  frame_target_options(${target})
  target_compile_options(${target} PRIVATE
    -fno-exceptions -fno-rtti -ffunction-sections -fdata-sections)
  # The 32-bit build unwinds through DWARF tables, which code without
  # exceptions never reads; the 64-bit build keeps the unwind data that
  # its calling convention expects of every function.
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86")
    target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables)
  endif()
endfunction()

# How every shipped program is linked: statically, so that it imports system
# DLLs only, stripped, without what nothing calls, and with a time stamp of
# 0 in its header in place of the time of the link, so that the same sources
# give the same bytes wherever and whenever they are built (the header's
# checksum is then computed over fixed bytes; tools/check_reproducible.sh).
# The linker's map, in <build>/maps, tells what the rest weighs
# (tools/size_report.py).
function(frame_program_link_options target)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/maps)
  target_link_options(${target} PRIVATE -static -s -Wl,--gc-sections -Wl,--no-insert-timestamp
                      -Wl,-Map=${PROJECT_BINARY_DIR}/maps/${target}.map)
endfunction()

# A Windows program on the frame: GUI subsystem, linked statically so that it
# imports system DLLs only, stripped. FORM names the program's form source
# (compiled in; its handlers are the program's functions of those names),
# ICON its own icon file in place of the frame's. PICTURE_DIRS and
# FORM_DEPENDS are for forms whose pictures the build makes; PACKED_FORM
# stores the form compressed.
function(add_frame_program name)
  cmake_parse_arguments(P "PACKED_FORM" "FORM;ICON" "SOURCES;LIBRARIES;PICTURE_DIRS;FORM_DEPENDS" ${ARGN})
  add_executable(${name} WIN32 ${P_SOURCES})
  frame_product_options(${name})
  target_link_libraries(${name} PRIVATE frame_startup ${P_LIBRARIES} frame)
  frame_program_link_options(${name})
  frame_resources(${name} ICON ${P_ICON})
  if(P_FORM)
    set(packed)
    if(P_PACKED_FORM)
      set(packed PACKED)
    endif()
    frame_form(${name} ${P_FORM} ${packed} PICTURE_DIRS ${P_PICTURE_DIRS} DEPENDS ${P_FORM_DEPENDS})
  endif()
endfunction()

# Links the resources that every program carries: the hand pointer as cursor
# 1032 and the icon group "DEFAULT_ICON" (the frame's icon unless ICON names
# another). A resource in a static library would not be linked, so each
# program gets its own resource object.
function(frame_resources target)
  cmake_parse_arguments(R "" "ICON" "" ${ARGN})
  set(artwork ${PROJECT_BINARY_DIR}/frame/artwork)
  set(icon ${artwork}/default.ico)
  if(R_ICON)
    get_filename_component(icon ${R_ICON} ABSOLUTE)
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  file(CONFIGURE OUTPUT ${script} CONTENT "1032 CURSOR \"${artwork}/hand.cur\"\nDEFAULT_ICON ICON \"${icon}\"\n")
  add_library(${target}_resources OBJECT ${script})
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${artwork}/hand.cur;${icon}")
  add_dependencies(${target}_resources frame_artwork)
  target_link_libraries(${target} PRIVATE ${target}_resources)
endfunction()

# Compiles a form source (tools/form_compiler.py) into a source of the target
# that defines its ProgramForm. Pictures are looked up beside the form, then
# in PICTURE_DIRS; DEPENDS names files the build makes for it. PACKED stores
# the form data compressed, expanded once when the frame reads it.
function(frame_form target form)
  cmake_parse_arguments(F "PACKED" "" "PICTURE_DIRS;DEPENDS" ${ARGN})
  get_filename_component(form ${form} ABSOLUTE)
  get_filename_component(stem ${form} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_form.cpp)
  set(pictures)
  foreach(directory ${F_PICTURE_DIRS})
    list(APPEND pictures --pictures ${directory})
  endforeach()
  if(F_PACKED)
    list(APPEND pictures --packed)
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/form_compiler.py ${form} ${output}
            ${pictures} --depfile ${output}.d
    DEPENDS ${form} ${PROJECT_SOURCE_DIR}/tools/form_compiler.py ${PROJECT_SOURCE_DIR}/tools/form_layout.py
            ${PROJECT_SOURCE_DIR}/tools/packing.py
            ${F_DEPENDS}
    DEPFILE ${output}.d
    COMMENT "Compiling the form ${stem}")
  target_sources(${target} PRIVATE ${output})
endfunction()

# Writes the constants of a form's units (tools/form_compiler.py --units)
# into <build>/generated/<header>, which the frame's include path reaches,
# before target compiles: the program names its window and controls by the
# numbers that the form gives them.
function(frame_form_units target form header)
  get_filename_component(form ${form} ABSOLUTE)
  set(output ${PROJECT_BINARY_DIR}/generated/${header})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/form_compiler.py ${form} --units ${output}
    DEPENDS ${form} ${PROJECT_SOURCE_DIR}/tools/form_compiler.py ${PROJECT_SOURCE_DIR}/tools/form_layout.py
    COMMENT "Writing the unit numbers of ${header}")
  add_custom_target(${target}_units DEPENDS ${output})
  add_dependencies(${target} ${target}_units)
endfunction()
