# Writes one manual page in HTML: cmark-gfm's rendering of INPUT (with tables) inside a small page of its own.
execute_process(COMMAND ${CMARK} --extension table --to html ${INPUT} OUTPUT_VARIABLE body RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmark-gfm failed on ${INPUT}")
endif()
string(REGEX MATCH "<h1>[^<]*</h1>" title "${body}")
string(REGEX REPLACE "</?h1>" "" title "${title}")
get_filename_component(name ${INPUT} NAME)
set(lang ru)
if(name MATCHES "\\.en\\.md$")
  set(lang en)
endif()
file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"${lang}\">
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>
body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; line-height: 1.45; }
table { border-collapse: collapse; } td, th { border: 1px solid #999; padding: 0.2em 0.5em; }
code, pre { background: #f2f2f2; } pre { padding: 0.5em; overflow-x: auto; }
</style>
</head>
<body>
${body}</body>
</html>
")
