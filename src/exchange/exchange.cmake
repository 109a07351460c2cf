# Included from CMakeLists.txt: the exchange's logic, without widgets.
find_package(Qt6 REQUIRED COMPONENTS Core)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EXCHANGE_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(EXCHANGE_PUGIXML REQUIRED IMPORTED_TARGET pugixml)
find_package(OpenSSL REQUIRED)

add_library(torvix_exchange STATIC
  curl_transfer.cpp
  firm_details.cpp
  hex_utf8.cpp
  http_transfer.cpp
  multipart_post.cpp
  order_document.cpp
  order_hand_off.cpp
  order_reply.cpp
  order_submission.cpp
  picked_customer.cpp
  reply_text.cpp
  server_address.cpp
  server_client.cpp
  settlements_reply.cpp
  settlements_retrieval.cpp
  settlements_table.cpp
  trusted_authorities.cpp
  unsent_lines.cpp
)
target_include_directories(torvix_exchange PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(torvix_exchange
  PUBLIC torvix_core torvix_orders Qt6::Core
  PRIVATE PkgConfig::EXCHANGE_CURL PkgConfig::EXCHANGE_PUGIXML OpenSSL::SSL)
