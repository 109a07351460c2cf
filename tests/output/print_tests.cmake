# Printing grids: the layout and texts, the PDF pages and the preview, offscreen.
find_package(Qt6 REQUIRED COMPONENTS Gui Test)
add_executable(print_tests grid_printer_test.cpp print_layout_test.cpp print_texts_test.cpp
  wrapped_text_test.cpp)
target_link_libraries(print_tests PRIVATE torvix_grid_printer torvix_test_support torvix_gui_test_main Qt6::Test)
gtest_discover_tests(print_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS output ENVIRONMENT QT_QPA_PLATFORM=offscreen)
