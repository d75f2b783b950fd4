# The includes of the Qt program run one way: app/gui includes the window folders, a window folder
# (windows/ui, panel, sheet/ui, config/ui) includes ui/common and the core but never app/gui nor another
# window folder, and ui/common includes only the core. Run with -DSOURCE=<project folder>; every include
# that runs another way is named and fails the run.
get_filename_component(SOURCE ${SOURCE} ABSOLUTE)
set(window_folders windows/ui panel sheet/ui config/ui)

function(check_folder folder)
  file(GLOB sources ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" path "${line}")
      foreach(forbidden ${ARGN})
        if(path MATCHES "^${forbidden}/")
          file(RELATIVE_PATH name ${SOURCE} ${source})
          message(SEND_ERROR "${name} includes ${path}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

check_folder(ui/common app/gui ${window_folders})
foreach(folder ${window_folders})
  set(others ${window_folders})
  list(REMOVE_ITEM others ${folder})
  check_folder(${folder} app/gui ${others})
endforeach()
