# Included from CMakeLists.txt: the settings window's logic (no widgets) and
# the window "Параметры".
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SETTINGS_PUGIXML REQUIRED IMPORTED_TARGET pugixml)

add_library(torvix_settings STATIC
  account_list.cpp
  field_text.cpp
  opened_table.cpp
  params_account_row.cpp
  params_close.cpp
  params_customer_details.cpp
  params_logic.cpp
  params_sign_in.cpp
  people_lists.cpp
  price_columns.cpp
  representative.cpp
  settings_file.cpp
  settings_layout_upgrade.cpp
  settings_row.cpp
  sign_in_reply.cpp
)
target_include_directories(torvix_settings PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(torvix_settings
  PUBLIC torvix_core torvix_catalog Qt6::Core
  PRIVATE PkgConfig::SETTINGS_PUGIXML)

add_library(torvix_settings_window STATIC form_params.cpp)
set_target_properties(torvix_settings_window PROPERTIES AUTOMOC ON)
target_link_libraries(torvix_settings_window PUBLIC torvix_settings Qt6::Widgets)
