# The uninstaller's window, started as a user would, in each locale; and as
# a screen reader sees it.
add_test_executable(uninstaller_window_tests
  uninstaller_window_test.cpp
  uninstaller_window_locale_test.cpp
  uninstaller_accessibility_test.cpp
  harness/uninstaller_window_fixture.cpp
  harness/frame_test_main.cpp)
target_link_libraries(uninstaller_window_tests PRIVATE product_harness frame_oleacc frame_oleaut32)

# Its behaviour on a Simplified Chinese system; its texts on each system.
add_test(NAME uninstaller_window_behaviour
         COMMAND uninstaller_window_tests --gtest_filter=-UninstallerLocale.*)
set_tests_properties(uninstaller_window_behaviour PROPERTIES ENVIRONMENT "LC_ALL=zh_CN.UTF-8")
set(uninstaller_window_entries uninstaller_window_behaviour)
foreach(locale zh_CN zh_TW ja_JP en_US en_GB ko_KR de_DE)
  add_test(NAME uninstaller_window_${locale}
           COMMAND uninstaller_window_tests --gtest_filter=UninstallerLocale.*)
  set_tests_properties(uninstaller_window_${locale} PROPERTIES ENVIRONMENT "LC_ALL=${locale}.UTF-8")
  list(APPEND uninstaller_window_entries uninstaller_window_${locale})
endforeach()
set_tests_properties(${uninstaller_window_entries} PROPERTIES RESOURCE_LOCK display)
