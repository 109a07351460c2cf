# The export of the shown catalogue as a spreadsheet and the prints of the
# order and of the catalogue.
target_sources(torvix_main_window PRIVATE main_window_output.cpp)
target_link_libraries(torvix_main_window PUBLIC torvix_grid_printer torvix_price_export_inputs)
