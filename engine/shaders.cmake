# The engine's shader files: loading them into the device (the packing is header-only and shared
# with the media generator).
add_library(engine_shaders STATIC "${CMAKE_CURRENT_LIST_DIR}/shaders.cpp")
project_target(engine_shaders)
target_link_libraries(engine_shaders PUBLIC core platform_d3d8)
