# The sprite file's layout and the font widths file: readers of outside files that need no device,
# for the fuzz targets and the mesh reader.
add_library(engine_2d_files STATIC ${CMAKE_CURRENT_LIST_DIR}/sprite_file.cpp ${CMAKE_CURRENT_LIST_DIR}/font_widths.cpp)
project_target(engine_2d_files)
target_link_libraries(engine_2d_files PUBLIC core)
project_fuzz_target(fuzz_sprite_file "${CMAKE_SOURCE_DIR}/tests/engine_2d/fuzz_sprite_file.cpp" engine_2d_files)
project_fuzz_target(fuzz_font_widths "${CMAKE_SOURCE_DIR}/tests/engine_2d/fuzz_font_widths.cpp" engine_2d_files)

# Sprites, textures, fonts and the text list belong to the program's engine.
if(TARGET engine_shell)
  target_sources(engine_shell PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sprite.cpp ${CMAKE_CURRENT_LIST_DIR}/texture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font.cpp)
  target_link_libraries(engine_shell PUBLIC engine_2d_files d3dx_image)
endif()
