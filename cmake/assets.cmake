# The front-end files carried by kick_desk: every file under frontend/dist, brotli-compressed
# into a generated source. Without a front end the table is empty and the build still works.

add_executable(embed_assets tools/embed_assets.cpp tools/brotli_compress.cpp src/platform/mime_type.cpp)
target_include_directories(embed_assets PRIVATE src ${CMAKE_SOURCE_DIR})
target_link_libraries(embed_assets PRIVATE PkgConfig::BROTLIENC)

set(KICKDESK_DIST_DIR ${CMAKE_SOURCE_DIR}/frontend/dist)
set(KICKDESK_ASSETS_SOURCE ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)

set(assets_inputs "")
if(EXISTS ${CMAKE_SOURCE_DIR}/frontend/package.json)
  include(cmake/frontend.cmake)
  set(assets_inputs ${KICKDESK_FRONTEND_STAMP})
endif()

add_custom_command(
  OUTPUT ${KICKDESK_ASSETS_SOURCE}
  COMMAND embed_assets ${KICKDESK_DIST_DIR} ${KICKDESK_ASSETS_SOURCE}
  DEPENDS embed_assets ${assets_inputs}
  COMMENT "Compressing the front-end files"
  VERBATIM)
target_sources(kick_desk PRIVATE ${KICKDESK_ASSETS_SOURCE})
