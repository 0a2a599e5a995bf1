# The benchmarks: one program per source in bench/, on the tests' support library.
find_package(benchmark REQUIRED)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
foreach(bench_source ${BENCH_SOURCES})
  get_filename_component(bench ${bench_source} NAME_WE)
  add_executable(bench_${bench} ${bench_source})
  target_link_libraries(bench_${bench} PRIVATE kickdesk_test_support benchmark::benchmark_main)
endforeach()
