# Run before the front-end build (cmake -P): without the npm packages the build would stop deep
# inside npm with "tsc: not found"; this says what is missing and what installs it.
#   -DFRONTEND_DIR=<the front end's folder>

# npm writes this file into node_modules at the end of every install.
if(NOT EXISTS ${FRONTEND_DIR}/node_modules/.package-lock.json)
  message(FATAL_ERROR
    "The front end's npm packages are not installed (frontend/node_modules): "
    "run scripts/setup first, which installs them and the system packages the build needs.")
endif()
