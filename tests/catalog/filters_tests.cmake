# Included from CMakeLists.txt: the column filters, the attribute and group
# filter, the sort markers and the filter window.
add_executable(catalog_filter_tests
  attribute_filter_test.cpp
  column_filter_text_test.cpp
  distinct_texts_test.cpp
  form_filter_test.cpp
  record_filter_test.cpp
  sort_marker_test.cpp
)
target_link_libraries(catalog_filter_tests PRIVATE torvix_catalog_filter_window torvix_gui_test_main)
gtest_discover_tests(catalog_filter_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS catalog ENVIRONMENT QT_QPA_PLATFORM=offscreen)
