# The catalogue renewal: the XML tree, the change file and its merge, the
# promotion files, the server's archive and the renewal against the stand-in
# server; the renewal window offscreen.
pkg_check_modules(RENEWAL_TEST_ZIP REQUIRED IMPORTED_TARGET libzip)

add_executable(renewal_tests
  change_merge_test.cpp
  renewal_home.cpp
  xml_tree_test.cpp
)
target_link_libraries(renewal_tests PRIVATE
  torvix_exchange torvix_supplier_test_support torvix_test_support
  PkgConfig::RENEWAL_TEST_ZIP GTest::gtest_main)
gtest_discover_tests(renewal_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS exchange)
