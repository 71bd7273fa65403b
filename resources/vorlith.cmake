# The puzzle program's dialogs, menus, accelerators and icon as C++ tables, registered with the
# window layer's resource registry at start-up.
if(TARGET platform_win)
  file(GLOB vorlith_resource_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/vorlith_*.cpp")
  add_library(puzzle_resources STATIC ${vorlith_resource_sources})
  project_target(puzzle_resources)
  target_link_libraries(puzzle_resources PUBLIC platform_win)
endif()
