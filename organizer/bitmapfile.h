#pragma once

#include <optional>
#include <string_view>

namespace umb {

// True when bytes start like a Windows bitmap file that a picture loader can
// take: the "BM" file header, a known info header (core, or info and its
// later versions), one plane, a usual bit depth, a non-empty size, and pixel
// data that begins inside the file. Catches blobs that hold some other file.
bool isBitmapFile(std::string_view bytes);

struct BitmapSize {
    int width = 0;
    int height = 0; // rows, whichever way they are stored
};
// The picture's size, or nullopt when isBitmapFile() is false.
std::optional<BitmapSize> bitmapFileSize(std::string_view bytes);

} // namespace umb
