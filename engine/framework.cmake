# The run state, the adapter enumeration and the engine's error boxes: the part of the device
# framework that needs no window.
add_library(engine_framework STATIC ${CMAKE_CURRENT_LIST_DIR}/state.cpp ${CMAKE_CURRENT_LIST_DIR}/adapters.cpp)
project_target(engine_framework)
target_link_libraries(engine_framework PUBLIC core platform_d3d8 platform_base)
