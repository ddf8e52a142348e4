/* The one translation unit holding the Vorbis decoder's implementation; OggDecoder.cpp includes the
   same header with STB_VORBIS_HEADER_ONLY and the same options. */
#define STB_VORBIS_NO_PULLDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
