# The page's background in the dark theme, compiled into the core library from the front end's
# theme (frontend/src/theme/darkBackground.json, which the page's palette takes it from too), so
# that the windows, painted with it until their page draws, and the page cannot part.
set(dark_background_json ${CMAKE_SOURCE_DIR}/frontend/src/theme/darkBackground.json)
set(dark_background_cpp ${CMAKE_BINARY_DIR}/generated/dark_background.cpp)
add_custom_command(
  OUTPUT ${dark_background_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${dark_background_json} -DOUTPUT=${dark_background_cpp}
          -P ${CMAKE_SOURCE_DIR}/cmake/write_dark_background.cmake
  DEPENDS ${dark_background_json} ${CMAKE_SOURCE_DIR}/cmake/write_dark_background.cmake
  VERBATIM)
target_sources(kickdesk_core PRIVATE ${dark_background_cpp})
