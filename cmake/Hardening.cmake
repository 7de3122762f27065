# Debian's hardening flags, as dpkg-buildflags gives them with every feature on
# (on Debian 12: the stack protector, fortified libc calls, format string
# checks, relocations read-only and bound at start). For the optimised
# builds only: fortification needs the optimiser, and the sanitizer builds
# check the same calls their own way. Optimisation and debug flags are left
# to the build type, and source paths stay in the debug information.
option(KIDWORDS_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(KIDWORDS_DPKG_BUILDFLAGS dpkg-buildflags)
if(KIDWORDS_HARDENING AND KIDWORDS_DPKG_BUILDFLAGS AND NOT KIDWORDS_SANITIZE
   AND NOT CMAKE_BUILD_TYPE MATCHES "^(Debug|)$")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${KIDWORDS_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    list(APPEND KIDWORDS_HARDENING_FLAGS ${flags})
  endforeach()
  message(STATUS "Hardening: ${KIDWORDS_HARDENING_FLAGS}")
endif()
