# The shop window, the photo and description boxes and the slide window:
# what they decide, without widgets.
add_library(torvix_shop_window STATIC
  jpeg_image.cpp
  product_info_content.cpp
  shop_window_catalogue.cpp
  shop_window_photo_cache.cpp
  slide_window_layout.cpp
  tile_layout.cpp
)
target_link_libraries(torvix_shop_window PUBLIC torvix_catalog Qt6::Gui PRIVATE JPEG::JPEG)

