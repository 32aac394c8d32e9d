# Gives every .txt file under DIR Windows line ends (Notepad before Windows 10
# shows Unix ones as one long line).
#   cmake -DDIR=<folder> -P crlf.cmake
file(GLOB_RECURSE _texts "${DIR}/*.txt")
foreach(_text IN LISTS _texts)
  file(READ "${_text}" _content)
  string(REPLACE "\r\n" "\n" _content "${_content}")
  string(REPLACE "\n" "\r\n" _content "${_content}")
  file(WRITE "${_text}" "${_content}")
endforeach()
