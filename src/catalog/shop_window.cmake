# The shop window, the photo and description boxes and the slide window:
# what they decide, without widgets, and the windows over it.
add_library(torvix_shop_window STATIC
  jpeg_image.cpp
  product_info_content.cpp
  shop_window_catalogue.cpp
  shop_window_photo_cache.cpp
  slide_window_layout.cpp
  tile_layout.cpp
)
target_link_libraries(torvix_shop_window PUBLIC torvix_catalog Qt6::Gui PRIVATE JPEG::JPEG)

add_library(torvix_shop_window_widgets STATIC
  product_info_boxes.cpp
  product_info_description_box.cpp
  product_info_photo_box.cpp
  shop_window_brand_list.cpp
  shop_window_category_buttons.cpp
  shop_window_page.cpp
  shop_window_tile_area.cpp
  slide_window.cpp
)
set_target_properties(torvix_shop_window_widgets PROPERTIES AUTOMOC ON)
target_link_libraries(torvix_shop_window_widgets PUBLIC torvix_shop_window Qt6::Widgets)
