# Assembles the static site from the compiled program (run by cmake/Web.cmake
# after each link):
# - the program, its data and the page's script under names that carry a hash
#   of their contents (kidwords.<hash>.wasm ...), so a server may let browsers
#   keep them for a year and a cached copy never needs asking about again;
# - index.html naming those files, beginning their downloads once the page
#   has painted;
# - sw.js, the service worker, with the list of every file to keep offline;
# - next to each file that compresses, its .br and .gz, made once here so a
#   server sends them as they are (web/serve.mjs; docs/web.md for others).
#   -DOUT=dir (the linker's output) -DSITE=dir -DSTATIC=files -DICONS=files
#   -DINDEX=index.html.in -DTEMPLATE=sw.js.in -DBROTLI=brotli -DGZIP=gzip

# A fresh folder each time: no file of an older build is left to be served.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)

function(hashed_copy source base ext var)
  file(SHA256 ${source} digest)
  string(SUBSTRING ${digest} 0 12 short)
  set(name ${base}.${short}.${ext})
  file(COPY_FILE ${source} ${SITE}/${name})
  set(${var} ${name} PARENT_SCOPE)
endfunction()

hashed_copy(${OUT}/kidwords.wasm kidwords wasm KIDWORDS_WASM)
hashed_copy(${OUT}/kidwords.data kidwords data KIDWORDS_DATA)
hashed_copy(${OUT}/kidwords.js kidwords js KIDWORDS_JS)
hashed_copy(${OUT}/kidwords-words.data kidwords-words data KIDWORDS_WORDS)
set(files ${KIDWORDS_WASM} ${KIDWORDS_DATA} ${KIDWORDS_JS} ${KIDWORDS_WORDS})
foreach(f ${STATIC})
  get_filename_component(name ${f} NAME)
  if(name STREQUAL "kidwords-web.js")
    hashed_copy(${f} kidwords-web js KIDWORDS_WEB_JS)
    list(APPEND files ${KIDWORDS_WEB_JS})
  else()
    file(COPY_FILE ${f} ${SITE}/${name})
    list(APPEND files ${name})
  endif()
endforeach()
foreach(f ${ICONS})
  get_filename_component(name ${f} NAME)
  file(COPY_FILE ${f} ${SITE}/icons/${name})
  list(APPEND files icons/${name})
endforeach()
configure_file(${INDEX} ${SITE}/index.html @ONLY)

# The cache name: one hash over every file, so each build is cached apart.
set(digests "")
foreach(f index.html ${files})
  file(SHA256 ${SITE}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 KIDWORDS_WEB_HASH)

set(quoted "'./'")
foreach(f ${files})
  list(APPEND quoted "'${f}'")
endforeach()
list(JOIN quoted ", " KIDWORDS_WEB_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/version.txt "${KIDWORDS_WEB_HASH}\n")

# Precompressed copies of what compresses (PNG pictures do not). gzip -n: no
# name or time stamp inside, so the same build gives the same bytes.
foreach(f index.html sw.js ${files})
  if(f MATCHES "\\.png$")
    continue()
  endif()
  execute_process(COMMAND ${BROTLI} --quality=11 --force --keep ${SITE}/${f} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${GZIP} -9 --no-name --force --keep ${SITE}/${f} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
