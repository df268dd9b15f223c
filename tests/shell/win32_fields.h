// The fields of the Win32 structures the demo hands over, as (name, value)
// lists, so that a test compares every field at once and a mismatch names the
// field. Byte arrays count as the number of their nonzero bytes.
#pragma once

#include "platform/win32_types.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace shell_test {

using field_list = std::vector<std::pair<std::string, long long>>;

// Taking the array by reference lets the compiler deduce its length; a plain pointer would not
// compile. The count is 0 exactly when every byte is zero, which is what an expectation built with
// all_zero needs.
template <std::size_t n>
long long bytes_set(const BYTE (&bytes)[n])
{
    long long set = 0;
    for (BYTE b : bytes)
        set += b != 0;
    return set;
}

// Makes one (name, value) entry, with the name taken from the field's own spelling so that the two
// cannot drift apart. The cast brings every field type to one that holds a full DWORD: 0xFFFFFFFF
// stays 4294967295 and does not turn into -1.
#define SHELL_TEST_FIELD(s, f) {#f, static_cast<long long>((s).f)}

// Only the fields listed here are compared, so a field added to the structure needs an entry too.
// Both sides of a comparison go through this function, which keeps their entries in the same
// order.
inline field_list fields(const DEVMODEA& m)
{
    return {{"dmDeviceName", bytes_set(m.dmDeviceName)},
            SHELL_TEST_FIELD(m, dmSpecVersion),
            SHELL_TEST_FIELD(m, dmDriverVersion),
            SHELL_TEST_FIELD(m, dmSize),
            SHELL_TEST_FIELD(m, dmDriverExtra),
            SHELL_TEST_FIELD(m, dmFields),
            {"dmPrinterOrPosition", bytes_set(m.dmPrinterOrPosition)},
            SHELL_TEST_FIELD(m, dmColor),
            SHELL_TEST_FIELD(m, dmDuplex),
            SHELL_TEST_FIELD(m, dmYResolution),
            SHELL_TEST_FIELD(m, dmTTOption),
            SHELL_TEST_FIELD(m, dmCollate),
            {"dmFormName", bytes_set(m.dmFormName)},
            SHELL_TEST_FIELD(m, dmLogPixels),
            SHELL_TEST_FIELD(m, dmBitsPerPel),
            SHELL_TEST_FIELD(m, dmPelsWidth),
            SHELL_TEST_FIELD(m, dmPelsHeight),
            SHELL_TEST_FIELD(m, dmDisplayFlags),
            SHELL_TEST_FIELD(m, dmDisplayFrequency),
            SHELL_TEST_FIELD(m, dmICMMethod),
            SHELL_TEST_FIELD(m, dmICMIntent),
            SHELL_TEST_FIELD(m, dmMediaType),
            SHELL_TEST_FIELD(m, dmDitherType),
            SHELL_TEST_FIELD(m, dmReserved1),
            SHELL_TEST_FIELD(m, dmReserved2)};
}

// This structure has no byte arrays, so each entry is a plain number. Its many BYTE fields print
// as numbers in a mismatch, not as characters.
inline field_list fields(const PIXELFORMATDESCRIPTOR& p)
{
    return {SHELL_TEST_FIELD(p, nSize),           SHELL_TEST_FIELD(p, nVersion),
            SHELL_TEST_FIELD(p, dwFlags),         SHELL_TEST_FIELD(p, iPixelType),
            SHELL_TEST_FIELD(p, cColorBits),      SHELL_TEST_FIELD(p, cRedBits),
            SHELL_TEST_FIELD(p, cRedShift),       SHELL_TEST_FIELD(p, cGreenBits),
            SHELL_TEST_FIELD(p, cGreenShift),     SHELL_TEST_FIELD(p, cBlueBits),
            SHELL_TEST_FIELD(p, cBlueShift),      SHELL_TEST_FIELD(p, cAlphaBits),
            SHELL_TEST_FIELD(p, cAlphaShift),     SHELL_TEST_FIELD(p, cAccumBits),
            SHELL_TEST_FIELD(p, cAccumRedBits),   SHELL_TEST_FIELD(p, cAccumGreenBits),
            SHELL_TEST_FIELD(p, cAccumBlueBits),  SHELL_TEST_FIELD(p, cAccumAlphaBits),
            SHELL_TEST_FIELD(p, cDepthBits),      SHELL_TEST_FIELD(p, cStencilBits),
            SHELL_TEST_FIELD(p, cAuxBuffers),     SHELL_TEST_FIELD(p, iLayerType),
            SHELL_TEST_FIELD(p, bReserved),       SHELL_TEST_FIELD(p, dwLayerMask),
            SHELL_TEST_FIELD(p, dwVisibleMask),   SHELL_TEST_FIELD(p, dwDamageMask)};
}

#undef SHELL_TEST_FIELD

// A structure with every byte zero, for the "all zero except" ones.
template <typename T>
T all_zero()
{
    // The memset writes over the whole object, padding included, so T has to be a plain structure
    // without constructors or virtual functions.
    T value;
    std::memset(&value, 0, sizeof value);
    return value;
}

} // namespace shell_test
