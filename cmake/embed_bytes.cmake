# Writes a C++ source defining kd::${SYMBOL} (std::array<std::uint8_t, N>) with the bytes of INPUT.
# Run as: cmake -DINPUT=… -DOUTPUT=… -DSYMBOL=… -DHEADER=… [-DEXPECTED_SIZE=n] -P embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
if(DEFINED EXPECTED_SIZE AND NOT size EQUAL EXPECTED_SIZE)
  message(FATAL_ERROR "${INPUT} has ${size} bytes, expected ${EXPECTED_SIZE}")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}" "#include \"${HEADER}\"\n\nnamespace kd {\n\n"
  "const std::array<std::uint8_t, ${size}> ${SYMBOL} = {{\n    ${bytes}\n}};\n\n}  // namespace kd\n")
