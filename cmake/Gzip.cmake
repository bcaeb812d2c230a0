# Compresses one file as Debian wants its manual pages and changelogs: gzip -9n, with no name or
# time stamp in the header, so that the same input always gives the same bytes.
#
# cmake -DINPUT=file -DOUTPUT=file.gz -P Gzip.cmake
execute_process(COMMAND gzip -9n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip could not compress ${INPUT}")
endif()
