# Input: keys, mouse cursor and joysticks over the DirectInput-shaped layer.
add_library(engine_input STATIC input.cpp)
project_target(engine_input)
target_link_libraries(engine_input PUBLIC platform_dinput platform_base)
