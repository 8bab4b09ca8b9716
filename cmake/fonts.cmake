# The two text fonts, "dat1" (Latin) and "dat2" (Chinese), are copied at build time
# from Debian's bitmap fonts into the folder that holds the executables, where the
# game loads them. Both are pixel fonts, so text stays crisp at any integer scale:
#   dat1: the public-domain misc-fixed 5x8 (xfonts-base): Latin letters and signs, and the arrows
#         the key-mapping pages show;
#   dat2: WenQuanYi Bitmap Song 12 px (xfonts-wqy, GPL-2 with font embedding
#         exception; its licence travels with it as dat2.copyright).
# FreeType reads PCF directly, gzipped or not, so no conversion is needed.
set(TENEBRIX_FONT_DIRS /usr/share/fonts/X11/misc /usr/share/fonts/misc)
find_file(TENEBRIX_FONT_LATIN NAMES 5x8.pcf.gz 5x8.pcf PATHS ${TENEBRIX_FONT_DIRS} NO_DEFAULT_PATH NO_CACHE)
find_file(TENEBRIX_FONT_CHINESE NAMES wenquanyi_9pt.pcf wenquanyi_9pt.pcf.gz PATHS ${TENEBRIX_FONT_DIRS} NO_DEFAULT_PATH NO_CACHE)
find_file(TENEBRIX_FONT_CHINESE_LICENCE copyright PATHS /usr/share/doc/xfonts-wqy NO_DEFAULT_PATH NO_CACHE)
foreach(var TENEBRIX_FONT_LATIN TENEBRIX_FONT_CHINESE TENEBRIX_FONT_CHINESE_LICENCE)
  if(NOT ${var})
    message(FATAL_ERROR "${var} not found: install the packages xfonts-base and xfonts-wqy "
                        "(scripts/install-deps.sh)")
  endif()
endforeach()

if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(TENEBRIX_FONT_OUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
else()
  set(TENEBRIX_FONT_OUT ${CMAKE_BINARY_DIR})
endif()
set(TENEBRIX_FONT_OUTPUTS ${TENEBRIX_FONT_OUT}/dat1 ${TENEBRIX_FONT_OUT}/dat2 ${TENEBRIX_FONT_OUT}/dat2.copyright)
add_custom_command(
  OUTPUT ${TENEBRIX_FONT_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E copy ${TENEBRIX_FONT_LATIN} ${TENEBRIX_FONT_OUT}/dat1
  COMMAND ${CMAKE_COMMAND} -E copy ${TENEBRIX_FONT_CHINESE} ${TENEBRIX_FONT_OUT}/dat2
  COMMAND ${CMAKE_COMMAND} -E copy ${TENEBRIX_FONT_CHINESE_LICENCE} ${TENEBRIX_FONT_OUT}/dat2.copyright
  DEPENDS ${TENEBRIX_FONT_LATIN} ${TENEBRIX_FONT_CHINESE} ${TENEBRIX_FONT_CHINESE_LICENCE} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Fonts dat1 and dat2"
  VERBATIM)
add_custom_target(tenebrix_fonts ALL DEPENDS ${TENEBRIX_FONT_OUTPUTS})
# Everything that runs links the runner, so the fonts are there whatever target is built.
add_dependencies(tenebrix_platform tenebrix_fonts)
