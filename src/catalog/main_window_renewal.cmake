# Included from CMakeLists.txt: the catalogue renewal in the main window.
target_sources(torvix_main_window PRIVATE main_window_renewal.cpp)
target_link_libraries(torvix_main_window PUBLIC torvix_renewal_window)
