# Settings: system\settings.ini and system\settings.bin with their clamps.
add_library(engine_settings STATIC settings.cpp)
project_target(engine_settings)
target_link_libraries(engine_settings PUBLIC core)
project_fuzz_target(fuzz_settings_ini "${CMAKE_SOURCE_DIR}/tests/engine_io/fuzz_settings_ini.cpp" engine_settings)
project_fuzz_target(fuzz_settings_bin "${CMAKE_SOURCE_DIR}/tests/engine_io/fuzz_settings_bin.cpp" engine_settings)
