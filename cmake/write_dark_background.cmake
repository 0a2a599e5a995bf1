# Writes a C++ source defining kd::DARK_BACKGROUND with the "background" of the JSON file INPUT.
# Run as: cmake -DINPUT=… -DOUTPUT=… -P write_dark_background.cmake
file(READ "${INPUT}" document)
string(JSON background GET "${document}" background)
if(NOT background MATCHES "^#[0-9a-fA-F]+$")
  message(FATAL_ERROR "${INPUT}: the background \"${background}\" is no hexadecimal colour")
endif()
file(WRITE "${OUTPUT}" "#include \"platform/dark_background.h\"\n\nnamespace kd {\n\n"
  "const char DARK_BACKGROUND[] = \"${background}\";\n\n}  // namespace kd\n")
