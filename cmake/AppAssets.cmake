# Which parts of assets/ a build for KIDWORDS_APP_ID carries. Every app shares
# the layouts, fonts, sounds, UI pictures and the background; the word pictures
# and pronunciations are app 55's in assets/words/<c>/ and any other app's in
# assets/apps/<id>/words/<c>/. A build takes its own words and no other app's.
#
# Sets KIDWORDS_ASSETS_LEFT_OUT (folders of assets/ the build leaves out) and
# KIDWORDS_APP_WORDS (assets/apps/<id>, which may not exist yet; "" for app 55).
set(KIDWORDS_ASSETS_LEFT_OUT ${CMAKE_SOURCE_DIR}/assets/apps)
set(KIDWORDS_APP_WORDS "")
if(NOT KIDWORDS_APP_ID EQUAL 55)
  file(GLOB _kidwords_word_folders LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/assets/words/*)
  foreach(_folder ${_kidwords_word_folders})
    if(IS_DIRECTORY ${_folder})
      list(APPEND KIDWORDS_ASSETS_LEFT_OUT ${_folder})
    endif()
  endforeach()
  set(KIDWORDS_APP_WORDS ${CMAKE_SOURCE_DIR}/assets/apps/${KIDWORDS_APP_ID})
endif()
