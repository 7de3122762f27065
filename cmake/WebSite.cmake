# Puts the page, its icons and the service worker beside the compiled program
# (run by cmake/Web.cmake after each link). The service worker's cache name is
# a hash of every file it caches, so each build is cached apart from the last.
#   -DSITE=dir -DSTATIC=files -DICONS=files -DTEMPLATE=sw.js.in

file(MAKE_DIRECTORY ${SITE}/icons)
foreach(f ${STATIC})
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${f} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()
set(files "./" index.html kidwords-web.js kidwords.js kidwords.wasm kidwords.data manifest.webmanifest)
foreach(f ${ICONS})
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${f} ${SITE}/icons/${name} ONLY_IF_DIFFERENT)
  list(APPEND files icons/${name})
endforeach()

set(digests "")
foreach(f ${files})
  if(NOT f STREQUAL "./")
    file(SHA256 ${SITE}/${f} digest)
    string(APPEND digests "${f} ${digest}\n")
  endif()
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 KIDWORDS_WEB_HASH)

set(quoted "")
foreach(f ${files})
  list(APPEND quoted "'${f}'")
endforeach()
list(JOIN quoted ", " KIDWORDS_WEB_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/version.txt "${KIDWORDS_WEB_HASH}\n")
