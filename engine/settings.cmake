# Settings: system\settings.ini and system\settings.bin with their clamps.
add_library(engine_settings STATIC settings.cpp)
project_target(engine_settings)
target_link_libraries(engine_settings PUBLIC engine_core)
