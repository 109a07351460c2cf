# The background photo download going through 30,000 current photos,
# beside the same sizes looked up in SQLite.
add_executable(photo_check_bench photo_check_bench.cpp bench_main.cpp)
target_link_libraries(photo_check_bench PRIVATE torvix_bench_data torvix_exchange)
