// Reading BMP pictures for textures.
#pragma once

#include "platform/dib_reader.h"

// The picture of a BMP file as the platform's reader gives it, or null when the
// name is null, the file cannot be opened or the reader gives nothing. The
// caller frees the record and its data with free.
AUX_RGBImageRec* read_bmp_image(const char* name);
