# The main window's spreadsheet export and prints on a demo home.
add_executable(main_window_output_tests demo_window_fixture.cpp main_window_output_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/output/output_test_support.cpp)
target_include_directories(main_window_output_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/output)
target_link_libraries(main_window_output_tests PRIVATE torvix_main_window torvix_demo_data torvix_test_support
  torvix_gui_test_main)
gtest_discover_tests(main_window_output_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS catalog
  ENVIRONMENT QT_QPA_PLATFORM=offscreen)
