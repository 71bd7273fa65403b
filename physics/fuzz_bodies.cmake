# Fuzz targets of the body-file and collision-grid readers (built only in the fuzz configuration).
project_fuzz_target(fuzz_body_file "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/body_file_fuzz.cpp" physics)
project_fuzz_target(fuzz_collision_grid "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/collision_grid_fuzz.cpp" physics)
