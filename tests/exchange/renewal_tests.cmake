# The catalogue renewal: the XML tree, the change file and its merge, the
# promotion files, the server's archive and the renewal against the stand-in
# server; the renewal window offscreen.
pkg_check_modules(RENEWAL_TEST_ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(RENEWAL_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_executable(renewal_tests
  canned_server.cpp
  change_merge_test.cpp
  customer_news_test.cpp
  exchange_home.cpp
  price_renewal_test.cpp
  promotion_and_preparation_test.cpp
  renewal_fixture.cpp
  renewal_home.cpp
  xml_tree_test.cpp
)
target_link_libraries(renewal_tests PRIVATE
  torvix_exchange torvix_supplier_test_support torvix_test_support
  PkgConfig::RENEWAL_TEST_ZIP PkgConfig::RENEWAL_TEST_HTTPLIB GTest::gtest_main)
# The cases name only the fields they set, in designated initializers.
target_compile_options(renewal_tests PRIVATE -Wno-missing-field-initializers)
gtest_discover_tests(renewal_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS exchange)

add_executable(renewal_window_tests
  exchange_home.cpp
  renewal_fixture.cpp
  renewal_home.cpp
  renewal_window_test.cpp
)
target_link_libraries(renewal_window_tests PRIVATE
  torvix_renewal_window torvix_supplier_test_support torvix_test_support torvix_gui_test_main)
target_compile_options(renewal_window_tests PRIVATE -Wno-missing-field-initializers)
gtest_discover_tests(renewal_window_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS exchange ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The renewal in the main window, on the demo data.
add_executable(main_window_renewal_tests main_window_renewal_test.cpp)
target_link_libraries(main_window_renewal_tests PRIVATE
  torvix_main_window torvix_demo_data torvix_supplier_test_support torvix_test_support torvix_gui_test_main)
gtest_discover_tests(main_window_renewal_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS exchange ENVIRONMENT QT_QPA_PLATFORM=offscreen)
