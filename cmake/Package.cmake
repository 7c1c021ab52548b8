# The Debian package for show computers (`cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr; scripts/package.sh does both).
set(CPACK_PACKAGE_NAME wavelumina)
set(CPACK_PACKAGE_VENDOR "Wavelumina developers")
set(CPACK_PACKAGE_CONTACT "Wavelumina developers <dev@wavelumina.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show controller for light-and-music fountains")
set(CPACK_PACKAGE_DESCRIPTION
    "Drives the water jets, the pumps on frequency inverters and the RGB lights\n\
of a fountain as DMX512 channels in up to eight universes, in time with\n\
music, from recorded tracks, macros, free-running sequences and a schedule.\n\
Includes the show-file tool wlshow, the 3D link reader, manual pages, the\n\
udev rule for the USB interface board and a headless show service.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the SVG icon plugin and the display
# plugins of the windows.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins, adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/debian/postinst ${PROJECT_SOURCE_DIR}/packaging/debian/prerm
    ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
include(CPack)
