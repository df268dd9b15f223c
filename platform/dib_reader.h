// Reading a Windows BMP file into 24-bit RGB rows, as the auxiliary GL library's
// reader returns them: the record and its data come from malloc, the caller
// frees both with free, and the rows keep the order in which the file stores
// them (bottom row first for an ordinary bottom-up file).
#pragma once

struct AUX_RGBImageRec {
    int sizeX;
    int sizeY;
    unsigned char* data;
};

// Returns nothing (null) for a file that cannot be read or is not a sound BMP.
AUX_RGBImageRec* auxDIBImageLoad(const char* name);
