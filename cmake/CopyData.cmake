# Copies the hand-written data into the build tree's data folder, plus the fonts the game draws with.
file(COPY ${SRC}/ DESTINATION ${DST})
set(FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf
  /usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf)
file(MAKE_DIRECTORY ${DST}/Fonts)
foreach(f ${FONTS})
  if(EXISTS ${f})
    file(COPY ${f} DESTINATION ${DST}/Fonts)
  endif()
endforeach()
