# Where things go when installed (GNUInstallDirs), and the names the desktop knows the game by.
include(GNUInstallDirs)
set(TL_APP_ID "org.turbolanes.turbolanes" CACHE STRING "Reverse-DNS id of the desktop entry, icon and metainfo")
set(TL_HOMEPAGE_URL "https://turbolanes.example.org" CACHE STRING "The game's web page; metainfo screenshots live under it")
set(TL_INSTALL_ASSET_DIR ${CMAKE_INSTALL_DATADIR}/turbolanes/assets)
# The installed game finds its assets from its own path, so the path between the two folders
# is what it needs to know; it survives `cmake --install --prefix` and unpacking anywhere.
file(RELATIVE_PATH TL_ASSET_DIR_FROM_EXE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/turbolanes/assets)
