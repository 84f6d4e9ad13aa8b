# Writes the service worker (OUT) from its template (TEMPLATE): the build's
# files (FILES, relative to DIR) and their version, the hash of their
# contents, so that every new build has a worker of its own.
set(_hashes "")
set(_list "")
foreach(f IN LISTS FILES)
  file(SHA256 ${DIR}/${f} _h)
  string(APPEND _hashes "${f} ${_h}\n")
  if(_list)
    string(APPEND _list ", ")
  endif()
  string(APPEND _list "'${f}'")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 ZINTREL_BUILD_VERSION)
set(ZINTREL_BUILD_FILES ${_list})
configure_file(${TEMPLATE} ${OUT} @ONLY)
