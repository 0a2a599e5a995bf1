# The default window icon, compiled into the core library from icons/32x32.rgba: icons/32x32.png
# as raw 8-bit RGBA, committed beside it so that building needs no image tools. After changing
# the PNG, write it again with `convert icons/32x32.png -depth 8 RGBA:icons/32x32.rgba`.
set(window_icon_rgba ${CMAKE_SOURCE_DIR}/icons/32x32.rgba)
set(window_icon_cpp ${CMAKE_BINARY_DIR}/generated/window_icon_rgba.cpp)
add_custom_command(
  OUTPUT ${window_icon_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${window_icon_rgba} -DOUTPUT=${window_icon_cpp}
          -DSYMBOL=WINDOW_ICON_RGBA -DHEADER=app/window_icon.h -DEXPECTED_SIZE=4096
          -P ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
  DEPENDS ${window_icon_rgba} ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
  VERBATIM)
target_sources(kickdesk_core PRIVATE ${window_icon_cpp})
