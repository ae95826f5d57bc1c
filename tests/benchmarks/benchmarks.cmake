# Benchmarks print figures and are run by tools/benchmark.sh, not by ctest.
# The bare programs they measure against are in bare_programs.cmake.
set(benchmarks ${CMAKE_CURRENT_LIST_DIR})
add_test_executable(collect_files_benchmark ${benchmarks}/collect_files_benchmark.cpp)
target_link_libraries(collect_files_benchmark PRIVATE test_harness uninstaller_core held_folder_harness)
add_test_executable(convert_code_benchmark ${benchmarks}/convert_code_benchmark.cpp)
target_link_libraries(convert_code_benchmark PRIVATE test_harness frame_convert)

# In-process it runs the uninstaller's walk and deletion loop on its own
# window, so it carries the uninstaller's form.
add_test_executable(uninstall_benchmark ${benchmarks}/uninstall_benchmark.cpp)
target_link_libraries(uninstall_benchmark PRIVATE product_harness uninstaller_core held_folder_harness)
frame_form(uninstall_benchmark ${PROJECT_SOURCE_DIR}/uninstaller/forms/uninstaller.form
  PICTURE_DIRS ${PROJECT_BINARY_DIR}/uninstaller/artwork DEPENDS uninstaller_artwork)
frame_resources(uninstall_benchmark)
add_dependencies(uninstall_benchmark bare_delete)

# What the uninstaller's start spends expanding its compressed pictures: it
# carries the uninstaller's form, packed as the program's is.
add_test_executable(expansion_benchmark ${benchmarks}/expansion_benchmark.cpp)
target_link_libraries(expansion_benchmark PRIVATE test_harness uninstaller_core)
frame_form(expansion_benchmark ${PROJECT_SOURCE_DIR}/uninstaller/forms/uninstaller.form PACKED
  PICTURE_DIRS ${PROJECT_BINARY_DIR}/uninstaller/artwork DEPENDS uninstaller_artwork)

# The window's answers to a probe and a screen reader while 100,000 files
# go, beside a plain window's with the system's progress bar.
add_test_executable(answers_benchmark ${benchmarks}/answers_benchmark.cpp)
target_link_libraries(answers_benchmark PRIVATE product_harness)
add_dependencies(answers_benchmark bare_progress)

add_test_executable(first_paint_benchmark ${benchmarks}/first_paint_benchmark.cpp)
target_link_libraries(first_paint_benchmark PRIVATE product_harness)
add_dependencies(first_paint_benchmark bare_window)

add_test_executable(opener_benchmark ${benchmarks}/opener_benchmark.cpp)
target_link_libraries(opener_benchmark PRIVATE test_harness)
add_dependencies(opener_benchmark opener recorder bare_open bare_open_ole)
