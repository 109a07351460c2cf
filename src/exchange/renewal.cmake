# Included from CMakeLists.txt: the catalogue renewal — the XML tree, the
# change file and its merge, the customer's news, the promotion files, the
# server's archive, the OUTLET layout of an older catalogue — and its window.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RENEWAL_ZIP REQUIRED IMPORTED_TARGET libzip)

target_sources(torvix_exchange PRIVATE
  catalogue_merge.cpp
  catalogue_preparation.cpp
  catalogue_renewal.cpp
  change_file.cpp
  customer_news.cpp
  price_renewal.cpp
  product_records.cpp
  promotion_files.cpp
  server_archive.cpp
  stored_column.cpp
  text_lines.cpp
  xml_tokens.cpp
  xml_tree.cpp
)
target_link_libraries(torvix_exchange PRIVATE PkgConfig::RENEWAL_ZIP)

# The renewal window "Torvix 2.0.5" over the logic above.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_library(torvix_renewal_window STATIC renewal_window.cpp)
set_target_properties(torvix_renewal_window PROPERTIES AUTOMOC ON)
target_link_libraries(torvix_renewal_window PUBLIC torvix_exchange Qt6::Widgets)
