# The Debian package: "cpack" in the build folder. It depends on the
# toolkit's and the 3D library's runtime packages; Debian ships the library's
# reader and writer plug-ins (without which no scene file loads) in its
# shared-library package, which the editor only opens at run time, so it is
# named here rather than found by linking. The desktop's menu, icon cache
# and MIME database take up the new files through Debian's file triggers.
# The program goes in stripped; its debugging symbols stay in the build.
set(CPACK_PACKAGE_NAME scene-graph-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Halvorne")
set(CPACK_PACKAGE_CONTACT "${SGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop viewer and editor for 3D scene graphs")
# Debian shows the description as it is, so its lines are kept short.
set(CPACK_PACKAGE_DESCRIPTION
    "Opens scenes in any format the OpenSceneGraph plug-ins read, shows them in
several views on one canvas beside a tree of the scene, edits names and
vertices, reparents nodes by drag and drop and saves the scene again.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libfox-1.6-0 (>= 1.6.57), libopenscenegraph161 (>= 3.6.5), libopenthreads21 (>= 3.6.5), libgl1, libglu1-mesa, libc6, libstdc++6, libgcc-s1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, shared-mime-info, desktop-file-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
