# The downloads: whole files from the stand-in server, the photos by size,
# the setup file's signature, the worker thread and the download window
# (offscreen).
pkg_check_modules(DOWNLOAD_TEST_SODIUM REQUIRED IMPORTED_TARGET libsodium)

add_executable(download_tests
  background_thread_test.cpp
  download_home.cpp
  download_rules_test.cpp
  file_download_test.cpp
  form_download_test.cpp
)
target_link_libraries(download_tests PRIVATE
  torvix_download_window torvix_supplier_test_support torvix_test_support torvix_gui_test_main
  PkgConfig::DOWNLOAD_TEST_SODIUM)
gtest_discover_tests(download_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS exchange
  ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The main window's downloads on a demo home against the demo supplier.
add_executable(main_window_downloads_tests main_window_downloads_test.cpp)
target_link_libraries(main_window_downloads_tests PRIVATE
  torvix_main_window torvix_demo_data torvix_supplier_test_support torvix_test_support torvix_gui_test_main)
gtest_discover_tests(main_window_downloads_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS exchange
  ENVIRONMENT QT_QPA_PLATFORM=offscreen)
