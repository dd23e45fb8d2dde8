// The GIF encoder: what it writes is read back by giflib's decoder; malformed pictures
// are refused before giflib sees them.
#include "core/gif_decode.h"
#include "editor/core/gif_writer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zv;

namespace {

// Encodes a picture, decodes it with giflib and checks that every part comes back: the GIF89a
// header, the size, the palette order, each index and the comment as one block.
TEST(GifWriter, RoundTripsIndicesPaletteAndComment)
{
    // 5 x 3, each pixel its own pattern of the four colours, so a transposed or
    // shifted row shows.
    const std::vector<uint8_t> pixels = {0, 1, 2, 3, 0, 3, 3, 2, 1, 0, 1, 0, 0, 0, 2};
    // Four distinct colours, so a swapped channel or a shifted entry shows in the palette
    // comparison.
    const std::vector<uint32_t> palette = {0x000000, 0xFF8000, 0x00FF7F, 0x123456};
    // Fields in order: width, height, indices, palette, comment.
    GifImage image{5, 3, pixels, palette, "made by a test"};
    std::string bytes, error;
    ASSERT_TRUE(EncodeGif(image, bytes, error)) << error;
    const test::DecodedGif gif = test::DecodeGif(bytes);
    ASSERT_TRUE(gif.Ok);
    EXPECT_EQ(gif.Version, "GIF89a");
    EXPECT_EQ(gif.Width, 5);
    EXPECT_EQ(gif.Height, 3);
    EXPECT_EQ(gif.Palette, palette);
    EXPECT_EQ(gif.Pixels, pixels);
    EXPECT_EQ(gif.Comments, std::vector<std::string>{"made by a test"});
}

// An empty comment must write no comment extension at all, not even an empty one.
TEST(GifWriter, NoCommentBlockWhenTheCommentIsEmpty)
{
    const std::vector<uint8_t> pixels = {1, 0};
    const std::vector<uint32_t> palette = {0, 0xFFFFFF};
    std::string bytes, error;
    ASSERT_TRUE(EncodeGif({2, 1, pixels, palette, {}}, bytes, error)) << error;
    const test::DecodedGif gif = test::DecodeGif(bytes);
    ASSERT_TRUE(gif.Ok);
    EXPECT_TRUE(gif.Comments.empty());
    EXPECT_EQ(gif.Pixels, pixels);
}

// Each case must fail and put a reason in error. The pixel count must match the size, so four
// indices against 3 x 2 fail. Palettes of two and four entries pass elsewhere in this file, while
// three, 512 and none are refused here.
TEST(GifWriter, RefusesMalformedPictures)
{
    const std::vector<uint8_t> four = {0, 1, 1, 0};
    const std::vector<uint8_t> outside = {0, 1, 2, 0};
    const std::vector<uint32_t> two = {0, 0xFFFFFF};
    const std::vector<uint32_t> three = {0, 1, 2};
    // 512 entries, twice what a GIF colour table can hold.
    const std::vector<uint32_t> big(512, 0);
    struct Case {
        const char* what;
        GifImage image;
    } cases[] = {
        {"zero width", {0, 4, four, two, {}}},
        {"negative height", {4, -1, four, two, {}}},
        {"width past 16 bits", {65536, 1, four, two, {}}},
        {"fewer pixels than the size", {3, 2, four, two, {}}},
        {"more pixels than the size", {1, 2, four, two, {}}},
        {"palette of three", {2, 2, four, three, {}}},
        {"palette past 256", {2, 2, four, big, {}}},
        {"empty palette", {2, 2, four, {}, {}}},
        {"index past the palette", {2, 2, outside, two, {}}},
    };
    for (const Case& c : cases) {
        std::string bytes, error;
        EXPECT_FALSE(EncodeGif(c.image, bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

} // namespace
