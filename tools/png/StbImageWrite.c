/* The one translation unit holding the image writer's implementation, for the tools' pictures and
   the tests' fixtures. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
