# The Debian package: from a configured build folder,
#   cpack -G DEB
# gives pellora_<version>_<arch>.deb, installing under /usr. Its Depends are
# computed from the programs' libraries by dpkg-shlibdeps (package
# dpkg-dev), not typed here, with ca-certificates added; the desktop, icon and MIME caches are brought
# up to date by dpkg's triggers.

set(PELLORA_PACKAGE_MAINTAINER "The Pellora developers <pellora@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME pellora)
set(CPACK_PACKAGE_VENDOR "The Pellora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${PELLORA_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELLORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside what dpkg-shlibdeps finds: the certificates libcurl needs to verify
# the results publisher's HTTPS server, which a minimal system may lack.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates")
# The synopsis is the summary above; this is the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pellora is a desktop program for players of the Australian lotteries:
Tattslotto (Saturday and Monday/Wednesday), Oz Lotto, Powerball, Lotto
Strike and Set For Life. On a tab per lottery it generates up to 1,048,576
random games or takes the games you played, checks them against a draw and
reports every division won with its prize and the total. Games are saved
to .tatts files. A Results Manager downloads each lottery's published
results, and any stored draw can be checked against.
.
The command-line tool pellora-cli offers the same rules from a terminal.")

include(CPack)
