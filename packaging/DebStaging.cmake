# Run by CPack on the staged tree of the .deb, before it is packed:
# - the bundled fonts (a subset of Andika) become links to Debian's full
#   Andika in fonts-sil-andika (the package depends on it; the subset draws
#   every letter the apps use exactly as the full font does), so the system's
#   copy is the one kept up to date;
# - the documents among the assets (the sources of the pictures and sounds,
#   the licences) go where Debian keeps documentation;
# - the binary loses the compiler's notes, as Debian strips its own.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
file(GLOB_RECURSE fonts ${root}/*/share/kidwords/assets/fonts/KidWordsReading-*.ttf)
foreach(font ${fonts})
  get_filename_component(name ${font} NAME)
  string(REPLACE "KidWordsReading-" "Andika-" name ${name})
  file(REMOVE ${font})
  # assets/fonts -> share/fonts: three levels up, relative as Debian wants
  # links inside /usr.
  file(CREATE_LINK ../../../fonts/truetype/andika/${name} ${font} SYMBOLIC)
endforeach()
file(GLOB_RECURSE assets_dirs LIST_DIRECTORIES true ${root}/*/share/kidwords/assets)
foreach(assets ${assets_dirs})
  if(IS_DIRECTORY ${assets} AND assets MATCHES "/share/kidwords/assets$")
    get_filename_component(share ${assets}/../.. ABSOLUTE)
    if(EXISTS ${assets}/ATTRIBUTION.md)
      file(RENAME ${assets}/ATTRIBUTION.md ${share}/doc/kidwords/ATTRIBUTION.md)
    endif()
    if(IS_DIRECTORY ${assets}/licenses)
      file(RENAME ${assets}/licenses ${share}/doc/kidwords/licenses)
    endif()
    # Its text is in the copyright file, and the font is fonts-sil-andika's.
    file(REMOVE ${assets}/fonts/OFL.txt)
  endif()
endforeach()
# As Debian's own packages are stripped: no compiler notes in the binary.
find_program(objcopy objcopy)
file(GLOB binaries ${root}/*/bin/kidwords)
foreach(binary ${binaries})
  if(objcopy)
    execute_process(COMMAND ${objcopy} --remove-section=.comment --remove-section=.note ${binary})
  endif()
endforeach()
