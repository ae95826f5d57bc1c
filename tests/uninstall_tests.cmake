# The uninstall of a fixture installation, end to end: the real uninstaller
# copied into it, started and clicked as a user would, on the display.

# The stand-in for the product's COM servers, copied into each fixture as
# npygplug.dll and ygctl.dll. Never built under those names: the uninstaller
# takes a folder holding npygplug.dll for an installation.
add_library(product_dll SHARED programs/product_dll.cpp)
frame_target_options(product_dll)
set_target_properties(product_dll PROPERTIES PREFIX "")
target_link_options(product_dll PRIVATE -static)

# The product as its installer leaves a machine, and the uninstaller running
# on it: the fixtures of these tests and of the main job's demonstration.
add_library(product_harness STATIC
  harness/accessible_reading.cpp
  harness/process_parameters.cpp
  harness/product_at.cpp
  harness/product_in_folder.cpp
  harness/product_installation.cpp
  harness/product_processes.cpp
  harness/product_registry.cpp
  harness/product_shell_items.cpp
  harness/unix_side.cpp
  harness/message_probe.cpp
  harness/running_uninstaller.cpp
  harness/tree_snapshot.cpp
  harness/uninstaller_skin.cpp)
frame_target_options(product_harness)
target_link_libraries(product_harness PUBLIC screen_harness ntdll frame_oleacc frame_oleaut32 frame_ole32)
add_dependencies(product_harness uninstaller product_dll recorder test_child)

add_test_executable(uninstall_tests
  uninstall_test.cpp
  uninstall_progress_test.cpp
  uninstall_shell_items_test.cpp
  harness/frame_test_main.cpp)
target_link_libraries(uninstall_tests PRIVATE product_harness)

# A Simplified Chinese system for most; one entry per other locale for the
# product's name in the shell items and the Run value.
add_test(NAME uninstall COMMAND uninstall_tests --gtest_filter=-UninstallShellItems.*)
set_tests_properties(uninstall PROPERTIES ENVIRONMENT "LC_ALL=zh_CN.UTF-8")
set(uninstall_entries uninstall)
foreach(locale zh_TW ja_JP en_US en_GB)
  add_test(NAME uninstall_shell_items_${locale} COMMAND uninstall_tests --gtest_filter=UninstallShellItems.*)
  set_tests_properties(uninstall_shell_items_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8")
  list(APPEND uninstall_entries uninstall_shell_items_${locale})
endforeach()

# The uninstall from folders whose names the ANSI code page cannot hold and
# from paths longer than an ANSI path: each entry runs the cases of its
# system's code page.
add_test_executable(uninstall_folder_tests uninstall_any_folder_test.cpp harness/frame_test_main.cpp)
target_link_libraries(uninstall_folder_tests PRIVATE product_harness)
foreach(locale zh_CN en_US ja_JP)
  add_test(NAME uninstall_any_folder_${locale} COMMAND uninstall_folder_tests)
  set_tests_properties(uninstall_any_folder_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8"
    RESOURCE_LOCK "display;product_machine_state")
  list(APPEND uninstall_entries uninstall_any_folder_${locale})
endforeach()

# The deletion reaches only what the install folder holds: links and folders
# swapped for links by a watcher on the Unix side (the link service); the
# log inside the folder, the program's file with nowhere to go, a relative
# TEMP, a file waiting for another program, two runs at once.
add_test_executable(uninstall_reach_tests uninstall_reach_test.cpp harness/frame_test_main.cpp)
target_link_libraries(uninstall_reach_tests PRIVATE product_harness)
add_test(NAME uninstall_reach
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/with_link_service.sh ${PROJECT_SOURCE_DIR}/cmake/wine-run
          ${CMAKE_BINARY_DIR}/bin/uninstall_reach_tests.exe)
set_tests_properties(uninstall_reach PROPERTIES ENVIRONMENT "LC_ALL=zh_CN.UTF-8" RESOURCE_LOCK product_machine_state)

# Once begun, the uninstall finishes whatever closes the window, and its end
# says what it left: the closings at three moments, and the box that names
# the folder left behind in each language's words.
add_test_executable(uninstall_ending_tests uninstall_ending_test.cpp harness/frame_test_main.cpp)
target_link_libraries(uninstall_ending_tests PRIVATE product_harness)
add_test(NAME uninstall_once_begun COMMAND uninstall_ending_tests --gtest_filter=Closings/OnceBegun.*)
set_tests_properties(uninstall_once_begun PROPERTIES ENVIRONMENT "LC_ALL=zh_CN.UTF-8")
list(APPEND uninstall_entries uninstall_once_begun)
foreach(locale zh_CN en_US)
  add_test(NAME uninstall_left_${locale} COMMAND uninstall_ending_tests --gtest_filter=AnEndThatLeavesSomething.*)
  set_tests_properties(uninstall_left_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8")
  list(APPEND uninstall_entries uninstall_left_${locale})
endforeach()

# The directory link that the full installation holds, made on the Unix side.
add_test(NAME uninstall_links_make COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/uninstall_links.sh make)
add_test(NAME uninstall_links_remove COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/uninstall_links.sh remove)
set_tests_properties(uninstall_links_make PROPERTIES FIXTURES_SETUP uninstall_links)
set_tests_properties(uninstall_links_remove PROPERTIES FIXTURES_CLEANUP uninstall_links)
set_tests_properties(uninstall PROPERTIES FIXTURES_REQUIRED uninstall_links)

# Windows and input on the display; and the machine's product processes and
# product class, which uninstaller_tests starts and registers as well (see
# tests/CMakeLists.txt).
set_tests_properties(${uninstall_entries} PROPERTIES RESOURCE_LOCK "display;product_machine_state")

# What administrators type and deployment tools do, and the window while
# the uninstall works or fails: the log where its path says (also on a
# system of code page 1252), a DLL whose unregistration never returns, a
# run stopped after its last listed file, a probe's messages answered all
# the way, and the fatal error's box.
add_test_executable(uninstall_robustness_tests
  uninstall_unattended_test.cpp
  uninstall_answers_test.cpp
  harness/frame_test_main.cpp)
target_link_libraries(uninstall_robustness_tests PRIVATE product_harness)
foreach(locale zh_CN en_US)
  add_test(NAME uninstall_log_places_${locale} COMMAND uninstall_robustness_tests --gtest_filter=Typed/LogPlaces.*)
  # Both write into C:\My Logs and C:\work.
  set_tests_properties(uninstall_log_places_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8"
    RESOURCE_LOCK log_places)
endforeach()
add_test(NAME uninstall_unfinished
  COMMAND uninstall_robustness_tests --gtest_filter=UnfinishedUnregistration.*:UninstallStopped.*)
add_test(NAME uninstall_answers COMMAND uninstall_robustness_tests --gtest_filter=UninstallAnswers.*:FatalErrorBox.*)
set_tests_properties(uninstall_unfinished uninstall_answers PROPERTIES ENVIRONMENT "LC_ALL=zh_CN.UTF-8")
set_tests_properties(uninstall_unfinished PROPERTIES RESOURCE_LOCK product_machine_state)
set_tests_properties(uninstall_answers PROPERTIES RESOURCE_LOCK "display;product_machine_state")

# The uninstaller in folders that the system and the users share, in folders
# named like what the command interpreter expands or with names that a code
# page turns into separators, from paths that do not fit the code page, and
# both programs beside DLLs planted under system DLLs' names: in a copy of
# the prefix without a Z: drive, so that a wrong deletion reaches nothing of
# this machine. The look-alike names again on each code page whose best-fit
# table makes separators of some (1252, 932, 949), with a letter that the
# best-fit table writes as another.
add_library(marker_dll SHARED programs/marker_dll.cpp)
frame_target_options(marker_dll)
set_target_properties(marker_dll PROPERTIES PREFIX "")
target_link_options(marker_dll PRIVATE -static)
add_test_executable(shared_folder_safety_tests
  shared_folder_safety_test.cpp
  install_folder_safety_test.cpp
  harness/frame_test_main.cpp)
target_link_libraries(shared_folder_safety_tests PRIVATE product_harness)
add_dependencies(shared_folder_safety_tests marker_dll opener)
set(safety_files uninstaller.exe opener.exe recorder.exe marker_dll.dll)
add_test(NAME shared_folder_safety
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/without_drive_z.sh ${CMAKE_BINARY_DIR}/bin
          shared_folder_safety_tests.exe ${safety_files})
set(safety_entries shared_folder_safety)
foreach(locale en_US ja_JP ko_KR)
  add_test(NAME shared_folder_safety_names_${locale}
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/without_drive_z.sh ${CMAKE_BINARY_DIR}/bin
            shared_folder_safety_tests.exe ${safety_files}
            -- --gtest_filter=LookAlikeNames.*:BestFit/ExactProgramPath.Unattended*)
  set_tests_properties(shared_folder_safety_names_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8")
  list(APPEND safety_entries shared_folder_safety_names_${locale})
endforeach()
# Wine takes a DLL from a program's folder only where it is told to prefer
# native DLLs, as Windows does for every DLL that is not a known one; it
# reads that from the environment it starts with.
set_tests_properties(shared_folder_safety PROPERTIES
  ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml=\\;winedbg.exe=d\\;version,uxtheme,dwmapi=n,b")
set_tests_properties(shared_folder_safety PROPERTIES RESOURCE_LOCK display)
