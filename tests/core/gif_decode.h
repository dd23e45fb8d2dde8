// Reads GIF bytes back with giflib's decoder, so tests check what any reader sees:
// the version, the screen size, the global colour table, the comment blocks and the
// first image's indices.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zv::test {

// Ok is set only when giflib slurped the file, found at least one image and found a global colour
// table. Otherwise every field except Version stays empty.
struct DecodedGif {
    bool Ok = false;
    std::string Version; // "GIF89a"
    int Width = 0, Height = 0;
    std::vector<uint32_t> Palette; // 0xRRGGBB
    std::vector<std::string> Comments;
    std::vector<uint8_t> Pixels;
    // Reads row-major by the screen width: on a 5-wide picture, At(2, 1) reads Pixels[7].
    uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)]; }
};

inline DecodedGif DecodeGif(const std::string& bytes)
{
    // Read state for giflib: the string and how much of it has been consumed. pos never passes
    // size, so left cannot wrap.
    struct Source {
        const std::string* bytes;
        size_t pos;
    } src{&bytes, 0};
    // Copies up to n bytes and returns the count. Near the end it returns fewer than n, and 0 once
    // everything is read.
    auto read = [](GifFileType* gif, GifByteType* out, int n) -> int {
        auto* s = static_cast<Source*>(gif->UserData);
        const size_t left = s->bytes->size() - s->pos;
        const size_t take = std::min(left, static_cast<size_t>(n));
        std::memcpy(out, s->bytes->data() + s->pos, take);
        s->pos += take;
        return static_cast<int>(take);
    };
    DecodedGif out;
    // Taken straight from the raw bytes, so it is filled even when giflib rejects the file.
    out.Version = bytes.substr(0, 6);
    int error = 0;
    // DGifOpen stores &src as UserData, which is where the reader lambda finds it.
    GifFileType* gif = DGifOpen(&src, read, &error);
    if (!gif)
        return out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && gif->SColorMap) {
        out.Ok = true;
        out.Width = gif->SWidth;
        out.Height = gif->SHeight;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            // Packed as 0xRRGGBB, the layout the tests' palettes use.
            out.Palette.push_back(uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue);
        }
        // Rebuilds whole comments from the slurped blocks. A COMMENT block starts a new comment,
        // and CONTINUE blocks right after it append their bytes. Any other block, or the end of
        // the list, closes it.
        auto comments = [&](const ExtensionBlock* blocks, int count) {
            std::string text;
            bool in = false;
            for (int i = 0; i < count; ++i) {
                if (blocks[i].Function == COMMENT_EXT_FUNC_CODE) {
                    if (in)
                        out.Comments.push_back(text);
                    text.assign(reinterpret_cast<const char*>(blocks[i].Bytes), static_cast<size_t>(blocks[i].ByteCount));
                    in = true;
                } else if (blocks[i].Function == CONTINUE_EXT_FUNC_CODE && in) {
                    text.append(reinterpret_cast<const char*>(blocks[i].Bytes), static_cast<size_t>(blocks[i].ByteCount));
                } else if (in) {
                    out.Comments.push_back(text);
                    in = false;
                }
            }
            if (in)
                out.Comments.push_back(text);
        };
        comments(gif->ExtensionBlocks, gif->ExtensionBlockCount);
        const SavedImage& image = gif->SavedImages[0];
        comments(image.ExtensionBlocks, image.ExtensionBlockCount);
        // The size comes from the image descriptor rather than the screen, because RasterBits
        // holds only the image's own rectangle.
        const size_t n = static_cast<size_t>(image.ImageDesc.Width) * static_cast<size_t>(image.ImageDesc.Height);
        out.Pixels.assign(image.RasterBits, image.RasterBits + n);
    }
    // Reached on success and on failure alike once the file was opened.
    DGifCloseFile(gif, &error);
    return out;
}

} // namespace zv::test
