# Run by cpack after it has written the package: packs the same tree again with dpkg-deb, Debian's own tool.
# cpack's archive takes its members' modes from the builder's umask; dpkg-deb's does not, and it takes its
# times from SOURCE_DATE_EPOCH (cmake/CPackProject.cmake), so two builds of one commit give the same bytes.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}" OUTPUT_QUIET
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
