// One include, named on the compiler's command line, compiled with the include roots of one layer of the
// core: the layer's own headers and those below it are found, a header of a layer above it is not.
#include PROBE_HEADER
