# Included from CMakeLists.txt: the main window's downloads and update check.
target_sources(torvix_main_window PRIVATE main_window_downloads.cpp)
target_link_libraries(torvix_main_window PUBLIC torvix_download_window)
