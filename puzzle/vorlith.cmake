# The puzzle program vorlith: its windows and dialogs (every source file of this folder) on the
# window layer, its model library and its resources. It is built into its run tree.
project_media_link(jpeg)
project_media_link(chm)

if(TARGET platform_win AND TARGET puzzle_model AND TARGET puzzle_resources)
  file(GLOB vorlith_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(vorlith ${vorlith_sources})
  project_target(vorlith)
  target_link_libraries(vorlith PRIVATE puzzle_model puzzle_resources platform_win)
  set_target_properties(vorlith PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VORLITH_RUN}")
endif()
