# Writes settings/keys/methods.h, the list of every order method's header
# under settings/keys/methods/, for the few files that go through all
# methods. The headers stand in the order of their methods' identifiers (the
# lowest of a header's MERXLY_ORDER_METHOD rows), which the methods never
# change and a new method takes after the others: so the catalogue, the
# settings listing and the order-method table keep their order whatever the
# headers are named. The file is written only when its text changes, so that
# nothing rebuilds for an edit that leaves the list as it was.
#
#   cmake -DSOURCE_DIR=<src> -DHEADERS=<header,header,...> -DOUTPUT=<generated methods.h>
#         -P method_headers.cmake
#
# HEADERS: the method headers, relative to SOURCE_DIR, as the build found
# them under settings/keys/methods/.
if(NOT SOURCE_DIR OR NOT HEADERS OR NOT OUTPUT)
  message(FATAL_ERROR "SOURCE_DIR, HEADERS and OUTPUT are required")
endif()

string(REPLACE "," ";" headers "${HEADERS}")
set(ordered "")
foreach(header IN LISTS headers)
  file(STRINGS "${SOURCE_DIR}/${header}" rows REGEX "^[ \t]*MERXLY_ORDER_METHOD\\(")
  set(lowest "")
  foreach(row IN LISTS rows)
    if(row MATCHES "MERXLY_ORDER_METHOD\\([ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*,[ \t]*([0-9]+)")
      if(lowest STREQUAL "" OR CMAKE_MATCH_1 LESS lowest)
        set(lowest "${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  if(lowest STREQUAL "")
    message(FATAL_ERROR "${header} holds no row MERXLY_ORDER_METHOD(Name, id, ...) with its id on "
                        "the line of the macro: give the method its row after its settings "
                        "(README, \"Adding a card gateway\", step 1)")
  endif()
  # Zeros in front, so that the text order is that of the numbers.
  string(LENGTH "${lowest}" digits)
  while(digits LESS 9)
    string(PREPEND lowest "0")
    math(EXPR digits "${digits} + 1")
  endwhile()
  list(APPEND ordered "${lowest} ${header}")
endforeach()
list(SORT ordered)

set(text "// Made by the build (cmake/method_headers.cmake) from the headers under
// settings/keys/methods/, in the order of their methods' identifiers: every
// order method's own settings and row, for the few files that go through all
// methods (the catalogue, the order-method table). Others include the method
// headers whose keys they read.
//
// No include guard: settings/catalogue.cpp and settings/order_methods.cpp
// take the rows anew (see settings/keys/rows.h), and each method header keeps
// its own guard.
")
foreach(entry IN LISTS ordered)
  string(REGEX REPLACE "^[0-9]+ " "" header "${entry}")
  string(APPEND text "#include \"${header}\"\n")
endforeach()

set(written "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" written)
endif()
if(NOT written STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
