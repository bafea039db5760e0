# The Debian package, built by CPack from the install rules of Install.cmake:
#
#   cpack -G DEB        (in the build folder, after building; see scripts/package.sh)
#
# Included at the end of the top CMakeLists.txt.

set(CPACK_PACKAGE_NAME "morfello")
set(CPACK_PACKAGE_VENDOR "The Morfello developers")
set(CPACK_PACKAGE_CONTACT "The Morfello developers <${MORFELLO_CONTACT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "webcam toy with fun-house-mirror effects")
# Debian shows the long description as lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Morfello shows the live picture of a video camera through one of ${MORFELLO_EFFECT_COUNT}\n"
  "distorting effects, with a strip of live previews of every effect.\n"
  "Snapshots, optionally after a three-second countdown, are saved as JPEG\n"
  "files, shown in a strip of the pictures taken and a viewer, and can be\n"
  "printed.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${MORFELLO_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "video")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The shared libraries the program links, computed by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What it needs at run time without linking to it: the GStreamer plugins of the
# capture chain (the V4L2 cameras and jpegdec in -good; videoconvert and
# appsink in -base) and of video recording (vp8enc, webmmux and the PulseAudio
# microphone source pulsesrc in -good; opusenc, videorate, audioconvert and
# audioresample in -base), the OpenGL drivers, and xdg-open, through which wx
# opens folders, web pages, mail links and recordings.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, libgl1-mesa-dri, xdg-utils")

include(CPack)
