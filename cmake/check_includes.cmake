# Fails when a source file includes a header its layer may not see.
# Layers, lowest first: platform, base, settings, model, imaging, site,
# project, ui, app. A folder includes only its own layer and those below it;
# only ui and app may include a QtWidgets header. Among the generators and the
# publish run, only the cart table's reader includes the cart's setting keys,
# so that a setting of the cart table rebuilds that reader, not every page
# that shows the cart.
#
#   cmake -DSOURCE_DIR=<src> -DWIDGET_HEADERS=<file listing QtWidgets headers> -P check_includes.cmake
if(NOT SOURCE_DIR OR NOT WIDGET_HEADERS)
  message(FATAL_ERROR "SOURCE_DIR and WIDGET_HEADERS are required")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(layers platform base settings model imaging site project ui app)
set(cart_keys "settings/keys/cart.h")
set(cart_keys_reader "site/pages/cart_table.cpp")
file(STRINGS "${WIDGET_HEADERS}" widget_headers)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(problems "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  list(FIND layers "${folder}" own_level)
  if(own_level EQUAL -1)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    if(line MATCHES "\"")
      string(REGEX MATCH "^[^/]+/" top "${header}")
      string(REPLACE "/" "" top "${top}")
      list(FIND layers "${top}" level)
      if(level GREATER own_level)
        list(APPEND problems "${source} (${folder}) includes ${header} (${top})")
      endif()
      if(header STREQUAL cart_keys AND (folder STREQUAL "site" OR folder STREQUAL "project")
         AND NOT source STREQUAL cart_keys_reader)
        list(APPEND problems
          "${source} includes ${header}: the generators read the cart table from site/pages/cart_table.h")
      endif()
    elseif(own_level LESS 7)
      string(REGEX REPLACE "^QtWidgets/" "" name "${header}")
      if(header STREQUAL "QtWidgets" OR header MATCHES "^QtWidgets/")
        list(APPEND problems "${source} (${folder}) includes the widget header ${header}")
      else()
        list(FIND widget_headers "${name}" found)
        if(NOT found EQUAL -1)
          list(APPEND problems "${source} (${folder}) includes the widget header ${header}")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${text}")
endif()
