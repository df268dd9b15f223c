// The contact sheet: every picture the generator made, upright as the
// scenes show it, labelled with its file name, size and storage.
#pragma once

#include "recipes/sink.h"

#include <vector>

namespace assetgen {

image contact_sheet(const std::vector<picture_record>& pictures);

} // namespace assetgen
