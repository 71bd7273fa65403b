# The bowling program's start-up, run loop, device framework and Game Options dialog; it needs the
# window layer.
if(NOT TARGET platform_win)
  return()
endif()
add_library(engine_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shadow_volume.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_buffers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particles.cpp)
project_target(engine_shell)
target_link_libraries(engine_shell PUBLIC engine_mesh_file d3dx_image engine_framework core engine_input engine_sound engine_settings engine_shaders
  physics platform_win platform_d3d8)

# The engine with the test game's four hooks, for the engine's own whole-program tests; the
# program tenvale itself links the bowling game (bowling/CMakeLists.txt).
add_executable(tenvale_test_game ${CMAKE_CURRENT_LIST_DIR}/app.cpp ${CMAKE_SOURCE_DIR}/platform/mfc/main.cpp
  ${CMAKE_SOURCE_DIR}/tests/engine_shell/test_game.cpp ${CMAKE_SOURCE_DIR}/tests/engine_3d/demo_scene.cpp)
project_target(tenvale_test_game)
target_link_libraries(tenvale_test_game PRIVATE engine_shell platform_mfc tenvale_resources)
set_target_properties(tenvale_test_game PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TENVALE_RUN}")
