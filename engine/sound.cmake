# Sound: the 64-sound table, .lhb and Ogg Vorbis sounds over the DirectSound-shaped layer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
add_library(engine_sound STATIC sound.cpp)
project_target(engine_sound)
target_link_libraries(engine_sound PUBLIC platform_dsound core PRIVATE PkgConfig::VORBISFILE)
project_fuzz_target(fuzz_lhb "${CMAKE_SOURCE_DIR}/tests/engine_io/fuzz_lhb.cpp" engine_sound)
project_fuzz_target(fuzz_ogg "${CMAKE_SOURCE_DIR}/tests/engine_io/fuzz_ogg.cpp" engine_sound)
