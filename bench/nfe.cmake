# The NF-e XML import benchmark (a program, not a test): imports generated NF-e files into a
# fresh demo database, SQLite and PostgreSQL, and reports files per second, round trips a file
# and peak memory.
# Included by bench/CMakeLists.txt: include(${CMAKE_CURRENT_SOURCE_DIR}/nfe.cmake)
add_executable(bench_nfe_import ${CMAKE_CURRENT_LIST_DIR}/bench_nfe_import.cpp ${CMAKE_CURRENT_LIST_DIR}/Medidas.cpp
               ${CMAKE_CURRENT_LIST_DIR}/Medidas.h)
target_link_libraries(bench_nfe_import PRIVATE vexqz_sped_registers vexqz_shell)
