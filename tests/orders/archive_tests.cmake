# Included from CMakeLists.txt: the orders archive and its window on real
# tables in a home made by the test.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(orders_archive_tests
  archive_logic_test.cpp
  archive_test_home.cpp
  archive_window_test.cpp
  orders_test_home.cpp
)
target_link_libraries(orders_archive_tests PRIVATE torvix_orders_archive_window torvix_test_support
  torvix_gui_test_main Qt6::Test)
gtest_discover_tests(orders_archive_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS orders ENVIRONMENT QT_QPA_PLATFORM=offscreen)
