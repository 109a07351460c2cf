# Orders from a pasted list or a table file, through their preview.
target_sources(torvix_main_window PRIVATE main_window_quick_order.cpp)
