# The screens' layout table: plain data shared by the screens' hit tests and the media generator.
add_library(bowling_layout STATIC "${CMAKE_CURRENT_LIST_DIR}/layout.cpp")
project_target(bowling_layout)
project_media_link(bowling_layout)
