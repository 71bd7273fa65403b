# The puzzle program vorlith: its windows and dialogs (every source file of this folder) on the
# window layer, its model library and its resources. It is built into its run tree. The windows
# also build as an object library, so that the tests drive the same code without the entry.
project_media_link(jpeg)
project_media_link(chm)

if(TARGET platform_win AND TARGET puzzle_model AND TARGET puzzle_resources)
  file(GLOB vorlith_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(REMOVE_ITEM vorlith_sources "${CMAKE_CURRENT_SOURCE_DIR}/winmain.cpp")
  add_library(vorlith_ui OBJECT ${vorlith_sources})
  project_target(vorlith_ui)
  set(VORLITH_WEBSITE "https://www.vorlith.example" CACHE STRING "Scheme and host of the World of Vorlith web site")
  target_compile_definitions(vorlith_ui PRIVATE VORLITH_WEBSITE="${VORLITH_WEBSITE}")
  target_link_libraries(vorlith_ui PUBLIC puzzle_model puzzle_resources platform_win)

  add_executable(vorlith winmain.cpp)
  project_target(vorlith)
  target_link_libraries(vorlith PRIVATE vorlith_ui puzzle_model puzzle_resources platform_win)
  set_target_properties(vorlith PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VORLITH_RUN}")
endif()
