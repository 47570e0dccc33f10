# The program starts without the player's libraries: libmpv is opened at the first play, never linked.
#   cmake -DPROGRAM=path/to/di3 -P no_libmpv_needed.cmake
execute_process(COMMAND readelf --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT dynamic MATCHES "NEEDED[^\n]*libQt6Widgets")
  message(FATAL_ERROR "cannot read the libraries ${PROGRAM} needs (readelf: ${status})")
endif()
if(dynamic MATCHES "NEEDED[^\n]*libmpv")
  message(FATAL_ERROR "${PROGRAM} is linked with libmpv")
endif()
