# The mesh file reader alone, so that its fuzz target needs no window or device.
add_library(engine_mesh_file STATIC ${CMAKE_CURRENT_LIST_DIR}/mesh_file.cpp)
project_target(engine_mesh_file)
target_link_libraries(engine_mesh_file PUBLIC engine_2d_files core platform_d3d8)
project_fuzz_target(fuzz_mesh_file "${CMAKE_SOURCE_DIR}/tests/engine_3d/fuzz_mesh_file.cpp" engine_mesh_file)
