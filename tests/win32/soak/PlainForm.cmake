# Writes FORM_OUT: the main window's form description FORM_IN with its skin data component stored inactive,
# so that a program built with it is Grivelle started with skinning off.
file(READ "${FORM_IN}" text)
string(REGEX REPLACE "\n( *)Active = True\n" "\n\\1Active = False\n" plain "${text}")
if(plain STREQUAL text)
  message(FATAL_ERROR "${FORM_IN} stores no active skin data component")
endif()
file(WRITE "${FORM_OUT}" "${plain}")
