# cmake -DFROM=file -DTO=file -P copy_if_missing.cmake
# Puts a shipped file in place unless one is there already, so that a file
# changed where it is used (the password file) is never overwritten.
if(NOT EXISTS "${TO}")
  get_filename_component(dir "${TO}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${FROM}" "${TO}")
endif()
