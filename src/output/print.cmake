# Printing grids: the page layout and the printed texts (no widgets), and the
# painting with the print preview on Qt Print Support.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)

add_library(torvix_print_layout STATIC
  print_layout.cpp
  print_texts.cpp
)
target_include_directories(torvix_print_layout PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(torvix_print_layout PUBLIC torvix_core Qt6::Core)

add_library(torvix_grid_printer STATIC
  busy_cursor.h
  grid_pages.cpp
  grid_printer.cpp
  grid_view_print.cpp
  print_page_view.cpp
  print_preview.cpp
  wrapped_text.cpp
)
set_target_properties(torvix_grid_printer PROPERTIES AUTOMOC ON)
target_link_libraries(torvix_grid_printer PUBLIC torvix_print_layout Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
