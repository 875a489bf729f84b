# The acquisition-credit import benchmark (a program, not a test): imports generated view
# rows into a fresh SQLite demo database and reports rows per second and peak memory.
# Included by bench/CMakeLists.txt: include(${CMAKE_CURRENT_SOURCE_DIR}/assets.cmake)
add_executable(bench_assets_import ${CMAKE_CURRENT_LIST_DIR}/bench_assets_import.cpp)
target_link_libraries(bench_assets_import PRIVATE vexqz_sped_registers vexqz_shell)
set_target_properties(bench_assets_import PROPERTIES AUTOMOC OFF)
