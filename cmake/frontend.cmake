# The front end, built by Vite into frontend/dist. The step reruns only when one of its inputs
# changed, so a build of an unchanged tree goes straight to the program. The input list is
# written out whenever the set of files changes, so an added or removed file reruns the step too.

find_program(NPM_PROGRAM npm REQUIRED)

set(KICKDESK_FRONTEND_DIR ${CMAKE_SOURCE_DIR}/frontend)
set(KICKDESK_FRONTEND_STAMP ${CMAKE_BINARY_DIR}/generated/frontend.stamp)
set(KICKDESK_FRONTEND_INPUTS_LIST ${CMAKE_BINARY_DIR}/generated/frontend_inputs.list)

file(GLOB_RECURSE frontend_inputs CONFIGURE_DEPENDS
  ${KICKDESK_FRONTEND_DIR}/src/*
  ${KICKDESK_FRONTEND_DIR}/build/*
  ${KICKDESK_FRONTEND_DIR}/public/*)
# The fonts under public/ are copied there from node_modules by every Vite start.
list(FILTER frontend_inputs EXCLUDE REGEX "/frontend/public/fonts/")
file(GLOB frontend_top_inputs CONFIGURE_DEPENDS
  ${KICKDESK_FRONTEND_DIR}/*.html
  ${KICKDESK_FRONTEND_DIR}/*.json
  ${KICKDESK_FRONTEND_DIR}/*.ts)
list(APPEND frontend_inputs ${frontend_top_inputs})
list(SORT frontend_inputs)

string(REPLACE ";" "\n" inputs_listing "${frontend_inputs}")
set(previous_listing "")
if(EXISTS ${KICKDESK_FRONTEND_INPUTS_LIST})
  file(READ ${KICKDESK_FRONTEND_INPUTS_LIST} previous_listing)
endif()
if(NOT previous_listing STREQUAL "${inputs_listing}\n")
  file(WRITE ${KICKDESK_FRONTEND_INPUTS_LIST} "${inputs_listing}\n")
endif()

add_custom_command(
  OUTPUT ${KICKDESK_FRONTEND_STAMP}
  COMMAND ${CMAKE_COMMAND} -DFRONTEND_DIR=${KICKDESK_FRONTEND_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_frontend_packages.cmake
  COMMAND ${NPM_PROGRAM} run --silent build
  COMMAND ${CMAKE_COMMAND} -E touch ${KICKDESK_FRONTEND_STAMP}
  DEPENDS ${KICKDESK_FRONTEND_INPUTS_LIST} ${frontend_inputs}
  WORKING_DIRECTORY ${KICKDESK_FRONTEND_DIR}
  COMMENT "Building the front end"
  USES_TERMINAL
  VERBATIM)
