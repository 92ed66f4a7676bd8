// A picture as the library receives it from the database (a company's logo): the image
// file's bytes, kept as they are, for the report and print outputs to draw.
#pragma once

#include <string>

namespace platform::ui {

struct Bitmap {
  std::string bytes;  // the image file as stored (PNG, BMP, ...)
};

}  // namespace platform::ui
