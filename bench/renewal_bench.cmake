# The catalogue renewal's merge of a 100,000-line change file, beside SQLite.
add_executable(renewal_bench renewal_bench.cpp bench_main.cpp)
target_link_libraries(renewal_bench PRIVATE torvix_bench_data torvix_exchange)
