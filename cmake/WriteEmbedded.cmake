# Writes IN as an escaped string literal behind a string_view NAME into OUT.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
# Break the literal every 32 bytes (128 characters) so the source stays readable to tools.
string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){32})" "\\1\"\n\"" escaped "${escaped}")
file(WRITE ${OUT}
  "#include <string_view>\n"
  "namespace embedded {\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME}(\"${escaped}\", ${size});\n"
  "}\n")
