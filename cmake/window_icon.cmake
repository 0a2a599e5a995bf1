# The default window icon: icons/32x32.png as raw 8-bit RGBA, compiled into the core library.
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(window_icon_png ${CMAKE_SOURCE_DIR}/icons/32x32.png)
set(window_icon_rgba ${CMAKE_BINARY_DIR}/generated/window_icon.rgba)
set(window_icon_cpp ${CMAKE_BINARY_DIR}/generated/window_icon_rgba.cpp)
add_custom_command(
  OUTPUT ${window_icon_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${IMAGEMAGICK_CONVERT} ${window_icon_png} -depth 8 RGBA:${window_icon_rgba}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${window_icon_rgba} -DOUTPUT=${window_icon_cpp}
          -DSYMBOL=WINDOW_ICON_RGBA -DHEADER=window_icon.h -DEXPECTED_SIZE=4096
          -P ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
  DEPENDS ${window_icon_png} ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
  VERBATIM)
target_sources(kickdesk_core PRIVATE ${window_icon_cpp})
