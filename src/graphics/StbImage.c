/* The one translation unit holding the image decoder's implementation. */
#define STB_IMAGE_IMPLEMENTATION
#include "graphics/StbImageOptions.h"
