# zorvik's own options, answered without any display: --help and --version on standard output with
# status 0, a bad command line refused on standard error with status 2, and the manual page names every
# option of --help. The display is taken away and the X platform asked for, so a program that made its
# application object first would abort instead of answering.
file(MAKE_DIRECTORY ${WORKDIR}/runtime)
file(CHMOD ${WORKDIR}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
function(run)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          QT_QPA_PLATFORM=xcb HOME=${WORKDIR} XDG_RUNTIME_DIR=${WORKDIR}/runtime
                          XDG_CONFIG_HOME=${WORKDIR}/config ${PROGRAM} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()
function(expect message)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${message}\n--- stdout\n${out}\n--- stderr\n${err}\n--- status ${rc}")
  endif()
endfunction()

foreach(option --help -h)
  run(${option})
  expect("${option}: status" rc EQUAL 0)
  string(FIND "${out}" "usage: zorvik [FILE]\n" at)
  expect("${option}: usage first on standard output" at EQUAL 0)
  expect("${option}: nothing on standard error" "x${err}" STREQUAL "x")
endforeach()
set(help "${out}")

# Qt's own options before ours are left to Qt and do not make ours unknown.
foreach(arguments "--version" "-style;Fusion;--version" "-style=Fusion;-reverse;--version")
  run(${arguments})
  expect("${arguments}: status" rc EQUAL 0)
  expect("${arguments}: the project's version" out STREQUAL "zorvik ${VERSION}\n")
endforeach()

foreach(arguments "--bogus" "-x" "one.txt;two.txt")
  run(${arguments})
  expect("${arguments}: status" rc EQUAL 2)
  expect("${arguments}: nothing on standard output" "x${out}" STREQUAL "x")
  string(FIND "${err}" "zorvik: " at)
  string(FIND "${err}" "usage: zorvik [FILE]" usage)
  expect("${arguments}: message and usage on standard error" at EQUAL 0 AND usage GREATER 0)
endforeach()

# Every option --help lists, and FILE, are in the manual page (roff writes "-" as "\-").
file(READ ${MANPAGE} page)
string(REPLACE "\\-" "-" page "${page}")
string(REGEX MATCHALL "\n  -[^\n]*" lines "${help}")
set(options "")
foreach(line ${lines})
  string(REGEX REPLACE "^\n  (-[-a-z]+(, -[-a-z]+)*).*" "\\1" names "${line}")
  string(REPLACE ", " ";" names "${names}")
  list(APPEND options ${names})
endforeach()
list(LENGTH options count)
expect("the options of --help: ${options}" count EQUAL 3)
foreach(option ${options} FILE)
  string(FIND "${page}" "${option}" at)
  expect("the manual page lacks ${option}" at GREATER -1)
endforeach()
