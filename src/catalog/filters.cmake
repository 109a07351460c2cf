# Included from CMakeLists.txt: the column filters, the attribute and group
# filter and the sort markers (no widgets), and the filter window.
add_library(torvix_catalog_filters STATIC
  attribute_filter.cpp
  cell_choices.cpp
  column_filter_text.cpp
  distinct_texts.cpp
  record_filter_hook.cpp
  sort_marker.cpp
)
target_link_libraries(torvix_catalog_filters PUBLIC torvix_catalog)

add_library(torvix_catalog_filter_window STATIC form_filter.cpp)
target_link_libraries(torvix_catalog_filter_window PUBLIC torvix_catalog_filters Qt6::Widgets)
