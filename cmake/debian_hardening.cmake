# `make deb` builds with the flags Debian builds its packages with (dpkg-buildflags, every
# hardening feature: stack protector, _FORTIFY_SOURCE, full RELRO with -z now, PIE), so that
# the package's program is as hard to exploit as the distribution's own.
option(RUNGS_DEBIAN_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" OFF)
if(RUNGS_DEBIAN_HARDENING)
  find_program(RUNGS_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${RUNGS_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE rungs_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(rungs_${kind} UNIX_COMMAND "${rungs_${kind}}")
  endforeach()
  add_compile_options(${rungs_CPPFLAGS} ${rungs_CXXFLAGS})
  add_link_options(${rungs_LDFLAGS})
endif()
