# The front-end files carried by kick_desk: every file under frontend/dist, brotli-compressed
# into a generated source. Without frontend/dist the table is empty and the build still works.

add_executable(embed_assets tools/embed_assets.cpp src/shell/mime_type.cpp)
target_include_directories(embed_assets PRIVATE src)
target_link_libraries(embed_assets PRIVATE PkgConfig::BROTLIENC)

set(KICKDESK_DIST_DIR ${CMAKE_SOURCE_DIR}/frontend/dist)
set(KICKDESK_ASSETS_SOURCE ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
set(KICKDESK_ASSETS_LIST ${CMAKE_BINARY_DIR}/generated/embedded_assets.list)

# The glob is checked again at every build, so added or removed files reconfigure; the list
# file changes only then, which makes a removal rebuild the table too.
file(GLOB_RECURSE KICKDESK_DIST_FILES CONFIGURE_DEPENDS ${KICKDESK_DIST_DIR}/*)
list(SORT KICKDESK_DIST_FILES)
string(REPLACE ";" "\n" dist_listing "${KICKDESK_DIST_FILES}")
set(previous_listing "")
if(EXISTS ${KICKDESK_ASSETS_LIST})
  file(READ ${KICKDESK_ASSETS_LIST} previous_listing)
endif()
if(NOT previous_listing STREQUAL "${dist_listing}\n")
  file(WRITE ${KICKDESK_ASSETS_LIST} "${dist_listing}\n")
endif()

add_custom_command(
  OUTPUT ${KICKDESK_ASSETS_SOURCE}
  COMMAND embed_assets ${KICKDESK_DIST_DIR} ${KICKDESK_ASSETS_SOURCE}
  DEPENDS embed_assets ${KICKDESK_ASSETS_LIST} ${KICKDESK_DIST_FILES}
  COMMENT "Compressing the front-end files"
  VERBATIM)
target_sources(kick_desk PRIVATE ${KICKDESK_ASSETS_SOURCE})
