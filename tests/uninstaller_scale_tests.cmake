# The uninstaller's window at display scales from 100 % to 250 %, each in a
# Wine session of its own (tests/fixtures/at_display_scale.sh): a scale
# needs a wineserver of its own, so there are few of them, each one run of
# the test program: 100 % to 200 % in simplified Chinese and English, 250 %
# in Chinese.
add_test_executable(uninstaller_scale_tests
  uninstaller_scale_test.cpp
  harness/frame_test_main.cpp)
target_link_libraries(uninstaller_scale_tests PRIVATE product_harness)
add_dependencies(uninstaller_scale_tests uninstaller)

foreach(entry 96:zh_CN 96:en_US 120:zh_CN 120:en_US 144:zh_CN 144:en_US 168:zh_CN 168:en_US 192:zh_CN 192:en_US
              240:zh_CN)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 dpi)
  list(GET parts 1 locale)
  add_test(NAME uninstaller_scale_${dpi}_${locale}
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/at_display_scale.sh ${dpi}
                   $<TARGET_FILE:uninstaller_scale_tests>)
  set_tests_properties(uninstaller_scale_${dpi}_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8")
endforeach()

# A screen smaller than the window at 250 %, and one it fits at 200 %: the
# window opens in the work area, centred where it fits, its title and
# buttons in reach where it does not.
foreach(dpi 240 192)
  add_test(NAME uninstaller_placement_${dpi}
           COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/at_display_scale.sh ${dpi}
                   $<TARGET_FILE:uninstaller_scale_tests> --gtest_filter=UninstallerScale.IsAware*:UninstallerScale.Keeps*)
  set_tests_properties(uninstaller_placement_${dpi} PROPERTIES ENVIRONMENT "LC_ALL=zh_CN.UTF-8;AT_SCREEN=1366x768")
endforeach()
