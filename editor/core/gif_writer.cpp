/*
 * Checks an indexed picture, turns its 0xRRGGBB palette into a giflib colour map and streams the
 * GIF through giflib's write callback into the caller's string. EncodeGif validates the size,
 * pixel count, palette length and largest index before it opens any giflib handle. It then writes,
 * in order, the screen descriptor, the optional comment, one image descriptor and every row. Once
 * the handle is open, each path ends by closing it, and the first failure's giflib code becomes
 * the error text.
 */
#include "editor/core/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace zv {

namespace {

// Write callback given to EGifOpen: UserData is the `out` string passed there, so each chunk
// giflib emits is appended to it. Returning the full length reports the write as complete.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<std::string*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return length;
}

// Accepts only 2, 4, 8 ... 256. n & (n - 1) clears the lowest set bit, so it is zero only when a
// single bit is set: 16 & 15 == 0, but 12 & 11 == 8.
bool IsPowerOfTwo(size_t n) { return n >= 2 && n <= 256 && (n & (n - 1)) == 0; }

// giflib's reason for the last failure of a file it opened.
std::string GifError(int code)
{
    const char* text = GifErrorString(code);
    return text ? std::string("GIF encoder: ") + text : std::string("GIF encoder failed");
}

} // namespace

bool EncodeGif(const GifImage& image, std::string& out, std::string& error)
{
    // Cleared first, so no bytes of an earlier call stay in front of this file's bytes.
    out.clear();
    // A GIF's sizes are 16-bit fields.
    if (image.Width <= 0 || image.Height <= 0 || image.Width > 0xFFFF || image.Height > 0xFFFF) {
        error = "GIF encoder: bad picture size";
        return false;
    }
    const size_t width = static_cast<size_t>(image.Width);
    // Checked before max_element below; with both sizes at least 1 here, a matching pixel list is
    // never empty.
    if (image.Pixels.size() != width * static_cast<size_t>(image.Height)) {
        error = "GIF encoder: pixel count does not match the size";
        return false;
    }
    if (!IsPowerOfTwo(image.Palette.size())) {
        error = "GIF encoder: palette size is not a power of two";
        return false;
    }
    // The largest index decides for every pixel at once: with a 16-entry palette, any pixel of 16
    // or more rejects the picture.
    const uint8_t top = *std::max_element(image.Pixels.begin(), image.Pixels.end());
    if (top >= image.Palette.size()) {
        error = "GIF encoder: a pixel lies outside the palette";
        return false;
    }

    std::vector<GifColorType> colors(image.Palette.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const uint32_t rgb = image.Palette[i];
        // Splits 0xRRGGBB into red, green and blue. The casts keep the low 8 bits of each shift,
        // so 0x336699 gives 0x33, 0x66 and 0x99.
        colors[i] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                     static_cast<GifByteType>(rgb)};
    }
    // Owned here and freed with GifFreeMapObject on every return after this point.
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(static_cast<int>(colors.size()), colors.data()), GifFreeMapObject);
    if (!map) {
        error = "GIF encoder: out of memory";
        return false;
    }

    int code = 0;
    GifFileType* gif = EGifOpen(&out, AppendBytes, &code);
    if (!gif) {
        error = GifError(code);
        return false;
    }
    // EGifCloseFile frees the handle whatever happens, so every path ends through it.
    bool ok = true;
    // Marks the file as GIF89a, the version that carries comment blocks.
    EGifSetGifVersion(gif, true);
    // 8 bits of colour resolution, background index 0, and the palette as the global colour table.
    ok = EGifPutScreenDesc(gif, image.Width, image.Height, 8, 0, map.get()) == GIF_OK;
    if (ok && !image.Comment.empty())
        ok = EGifPutComment(gif, std::string(image.Comment).c_str()) == GIF_OK;
    if (ok)
        ok = EGifPutImageDesc(gif, 0, 0, image.Width, image.Height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(width);
    // Rows go out top to bottom through a writable row buffer; the loop stops at the first failed
    // row.
    for (int y = 0; ok && y < image.Height; ++y) {
        const auto src = image.Pixels.subspan(static_cast<size_t>(y) * width, width);
        std::copy(src.begin(), src.end(), row.begin());
        ok = EGifPutLine(gif, row.data(), image.Width) == GIF_OK;
    }
    // The handle's error is read before closing, because EGifCloseFile frees the handle.
    if (!ok)
        code = gif->Error;
    int closeCode = 0;
    // A close failure replaces the code only when nothing failed before, so the first failure's
    // reason is the one reported.
    if (EGifCloseFile(gif, &closeCode) != GIF_OK && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok)
        error = GifError(code);
    return ok;
}

} // namespace zv
