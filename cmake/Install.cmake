# Installing Morfello as a desktop application: the program, its data files,
# the desktop entry, AppStream metadata, icons and the manual page, in the
# standard places of the install prefix.
#
#   cmake --install <build> --prefix ~/.local
#
# Included from the top CMakeLists.txt after the `morfello` target exists.

include(GNUInstallDirs)

# The application id names the desktop entry, the metadata, the icons and the
# main window's window-manager class, so that desktops tie them together.
set(MORFELLO_APP_ID "io.github.morfello.Morfello")
# The product page, on the web host the program's links use (app/CMakeLists.txt).
set(MORFELLO_HOMEPAGE "https://${MORFELLO_WEB_HOST}/morfello")
set(MORFELLO_DATA_FOLDER_NAME "morfello")

# The program finds its data in ../share/morfello beside its own folder
# (render/data_files.h); an install layout that moves one of them would leave
# the installed program without its font.
file(RELATIVE_PATH _data_from_bin
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/${MORFELLO_DATA_FOLDER_NAME}")
if(NOT _data_from_bin STREQUAL "../share/morfello")
  message(FATAL_ERROR "Morfello looks for its data in ../share/morfello relative to its "
    "program folder; CMAKE_INSTALL_BINDIR (${CMAKE_INSTALL_BINDIR}) and CMAKE_INSTALL_DATADIR "
    "(${CMAKE_INSTALL_DATADIR}) place it at ${_data_from_bin}")
endif()

# The application object names itself after the id, so that the main window's
# class (X11 WM_CLASS, the Wayland app id) matches the desktop entry.
target_compile_definitions(morfello_app PRIVATE MORFELLO_APP_ID="${MORFELLO_APP_ID}")

# How many effects the program has, as the effect generator (tools/gen_meshes.py)
# wrote it into the effect catalogue: the package's descriptions give the number.
set(_effect_catalogue ${CMAKE_SOURCE_DIR}/render/meshes/effect_catalogue.h)
file(STRINGS ${_effect_catalogue} _effect_count_line REGEX "^constexpr int kEffectCount = [0-9]+;$")
string(REGEX MATCH "[0-9]+" MORFELLO_EFFECT_COUNT "${_effect_count_line}")
if(NOT MORFELLO_EFFECT_COUNT)
  message(FATAL_ERROR "${_effect_catalogue} has no line \"constexpr int kEffectCount = N;\": "
    "run tools/gen_meshes.py")
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_effect_catalogue})

set(_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(_generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${_packaging}/morfello.desktop.in ${_generated}/${MORFELLO_APP_ID}.desktop @ONLY)
configure_file(${_packaging}/morfello.metainfo.xml.in
  ${_generated}/${MORFELLO_APP_ID}.metainfo.xml @ONLY)
configure_file(${_packaging}/morfello.1.in ${_generated}/morfello.1 @ONLY)

install(TARGETS morfello RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(MORFELLO_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${MORFELLO_DATA_FOLDER_NAME})
install(FILES ${CMAKE_SOURCE_DIR}/resources/512.fnt DESTINATION ${MORFELLO_INSTALL_DATA_DIR})

install(FILES ${_generated}/${MORFELLO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_generated}/${MORFELLO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_generated}/morfello.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(MORFELLO_ICON_SIZES 16 32 48 128 256)
foreach(_size IN LISTS MORFELLO_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/morfello-${_size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
    RENAME ${MORFELLO_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/morfello.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${MORFELLO_APP_ID}.svg)

# The help book "morfello.htb" is built beside the program by the target
# `morfello_help_book` (app/CMakeLists.txt); decide once the whole project has
# been read, so the order of the folders does not matter.
set(MORFELLO_HELP_BOOK_NAME "morfello.htb")
function(_morfello_install_help_book)
  if(TARGET morfello_help_book)
    install(FILES "$<TARGET_FILE_DIR:morfello>/${MORFELLO_HELP_BOOK_NAME}"
      DESTINATION ${MORFELLO_INSTALL_DATA_DIR})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _morfello_install_help_book)
