# Included from CMakeLists.txt: the orders archive, its logic (no widgets)
# and its window.
add_library(torvix_orders_archive STATIC
  orders_archive.cpp
  orders_archive_columns.cpp
  orders_archive_copy.cpp
  orders_archive_delete.cpp
  orders_archive_entry.cpp
  orders_archive_marks.cpp
  orders_archive_opening.cpp
  orders_archive_table.cpp
)
target_include_directories(torvix_orders_archive PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(torvix_orders_archive PUBLIC torvix_orders torvix_catalog_filters)

find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(torvix_orders_archive_window STATIC
  archive_lines_model.cpp
  archive_mark_pictures.cpp
  archive_sums_footer.cpp
  archive_window.cpp
)
set_target_properties(torvix_orders_archive_window PROPERTIES AUTOMOC ON)
target_link_libraries(torvix_orders_archive_window PUBLIC torvix_orders_archive Qt6::Widgets)
