# The distribution's compiler and linker flags, as Debian builds its own packages: fortify, the strong stack
# protector, format checks, relro and bindnow (PIE is the compiler's default), and source paths mapped to "."
# so that no build folder ends up in a program. dpkg-buildflags runs in the source folder, the folder it maps.
# Appended as the package's own: stack clash protection and control-flow protection, which later versions
# of dpkg-buildflags give. Debian 12's C start files carry no control-flow marks, so the linker cannot mark
# the programs yet (hardening-check --nocfprotection); where they do, the programs are marked.
option(DI3_DISTRIBUTION_FLAGS "Compile and link with the flags of dpkg-buildflags (hardening=+all)" OFF)

if(DI3_DISTRIBUTION_FLAGS)
  find_program(DI3_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  set(di3_more_hardening "-fstack-clash-protection -fcf-protection")
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            "DEB_CFLAGS_MAINT_APPEND=${di3_more_hardening}"
                            "DEB_CXXFLAGS_MAINT_APPEND=${di3_more_hardening}" ${DI3_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    # Without -g: the package ships no debugging information (cpack strips it), and the build ID, a hash
    # that covers it, would vary with how the compiler was called (ccache passes relative paths).
    string(REGEX REPLACE "(^| )-g( |$)" " " flags "${flags}")
    set(dpkg_${kind} "${flags}")
  endforeach()
  string(APPEND CMAKE_C_FLAGS " ${dpkg_CPPFLAGS} ${dpkg_CFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${dpkg_CPPFLAGS} ${dpkg_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${dpkg_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${dpkg_LDFLAGS}")
endif()
