# Included from CMakeLists.txt: the shop window, the photo and description
# boxes and the slide window, over tables and photos made in the tests.
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(catalog_shop_window_tests
  jpeg_image_test.cpp
  product_info_boxes_test.cpp
  shop_window_catalogue_test.cpp
  shop_window_page_test.cpp
  shop_window_test_home.cpp
  slide_window_test.cpp
  tile_layout_test.cpp
)
target_link_libraries(catalog_shop_window_tests PRIVATE
  torvix_shop_window_widgets torvix_demo_data torvix_test_support torvix_gui_test_main Qt6::Test)
gtest_discover_tests(catalog_shop_window_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS catalog ENVIRONMENT QT_QPA_PLATFORM=offscreen)
