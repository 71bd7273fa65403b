# The puzzle model: grid, clues, checks, undo, editor edits, picture sampling, files, settings and
# the ambiguity fixer. Plain C++ with the C library's files: nothing from the window layer.
file(GLOB puzzle_model_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/model/*.cpp")
add_library(puzzle_model STATIC ${puzzle_model_sources})
project_target(puzzle_model)
target_link_libraries(puzzle_model PUBLIC core_savefile)
project_media_link(puzzle_model)

# The readers of outside files; their sources live with the model's tests. The test folders are
# not read in the fuzz configuration, so the targets are declared here.
foreach(reader vth sav ini)
  project_fuzz_target(fuzz_${reader} "${CMAKE_SOURCE_DIR}/tests/puzzle_model/fuzz_${reader}.cpp" puzzle_model)
endforeach()
