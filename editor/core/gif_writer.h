// Encodes an indexed picture (one palette index per pixel) as the bytes of a GIF89a
// file with giflib: one image, one global colour table and an optional comment
// block. Plain bytes in, bytes out; the caller writes them through its save helper.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zv {

struct GifImage {
    int Width = 0;
    int Height = 0;
    std::span<const uint8_t> Pixels;   // Width x Height indices, row by row
    std::span<const uint32_t> Palette; // 0xRRGGBB; 2, 4, 8, ... 256 entries
    std::string_view Comment;          // empty: no comment block
};

// The GIF file's bytes in `out`. False with a readable reason in `error` when the
// picture is malformed (sizes, a palette that is not a power of two, an index past
// the palette) or giflib fails; `out` is then unspecified.
bool EncodeGif(const GifImage& image, std::string& out, std::string& error);

} // namespace zv
