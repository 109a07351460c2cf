# Included from CMakeLists.txt: whole files from the web servers (the
# catalogue, the setup file, photos), the worker thread, and the download
# window on top.
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(DOWNLOADS_ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(DOWNLOADS_SODIUM REQUIRED IMPORTED_TARGET libsodium)

target_sources(torvix_exchange PRIVATE
  background_thread.cpp
  download_client.cpp
  download_session.cpp
  file_download.cpp
  photo_answer.cpp
  photo_files.cpp
  photo_refresh.cpp
  photo_work_list.cpp
  setup_signature.cpp
  update_offer.cpp
  zlib_inflate.cpp
)
target_link_libraries(torvix_exchange PRIVATE PkgConfig::DOWNLOADS_ZLIB PkgConfig::DOWNLOADS_SODIUM)

add_library(torvix_download_window STATIC form_download.cpp)
target_link_libraries(torvix_download_window PUBLIC torvix_exchange Qt6::Widgets)
