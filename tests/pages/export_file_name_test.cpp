/*
 * Tests the export file-name helpers. withFileType puts a type's extension on a path,
 * fileTypeFromName reads a type back from a name, and exportTargetFor combines a typed name with
 * the chosen type into the path and format to write.
 */
#include <gtest/gtest.h>

#include "pages/exchange/export_file_name.h"

namespace {

// One row of the extension table: the path given, the type asked for, and the path expected.
struct TypeChangeCase {
    const char* path;
    ExportFileType type;
    const char* expected;
};

class ExportTypeChange : public testing::TestWithParam<TypeChangeCase> {};

TEST_P(ExportTypeChange, ReplacesOrAppendsTheExtension)
{
    EXPECT_EQ(withFileType(GetParam().path, GetParam().type), GetParam().expected);
}

// "Terra.png" becomes "Terra.pcx", but "sprite.jpeg" keeps ".jpeg" and gets ".png" after it. An
// empty path gives just the extension.
INSTANTIATE_TEST_SUITE_P(
    Names, ExportTypeChange,
    testing::Values(TypeChangeCase{"Terra.png", ExportFileType::Pcx, "Terra.pcx"},
                    TypeChangeCase{"Terra", ExportFileType::Bmp, "Terra.bmp"},
                    TypeChangeCase{"sprite.jpeg", ExportFileType::Png, "sprite.jpeg.png"},
                    TypeChangeCase{"a.b", ExportFileType::Bin, "a.bin"},
                    // A dot in a folder name is not the extension's dot.
                    TypeChangeCase{"/tmp/x.y/ab", ExportFileType::Png, "/tmp/x.y/ab.png"},
                    TypeChangeCase{"C:\\roms.d\\a", ExportFileType::Bmp, "C:\\roms.d\\a.bmp"},
                    TypeChangeCase{"", ExportFileType::Png, ".png"}));

// Letter case is ignored. A name without a dot, or ending in ".jpg" or ".jpeg", gives back the
// fallback passed second.
TEST(ExportTypeFromName, ReadsTheLastThreeLettersAfterADot)
{
    EXPECT_EQ(fileTypeFromName("/x/Locke.PCX", ExportFileType::Png), ExportFileType::Pcx);
    EXPECT_EQ(fileTypeFromName("a.Bmp", ExportFileType::Png), ExportFileType::Bmp);
    EXPECT_EQ(fileTypeFromName("pair.bin", ExportFileType::Png), ExportFileType::Bin);
    EXPECT_EQ(fileTypeFromName("anim.GIF", ExportFileType::Png), ExportFileType::Gif);
    EXPECT_EQ(fileTypeFromName("photo.jpg", ExportFileType::Pcx), ExportFileType::Pcx);
    EXPECT_EQ(fileTypeFromName("png", ExportFileType::Bmp), ExportFileType::Bmp);
    EXPECT_EQ(fileTypeFromName("x.jpeg", ExportFileType::Bmp), ExportFileType::Bmp);
}

// "bin" counts only when allowRaw is true; otherwise it stays in the name and the chosen extension
// is added, as "face.bin.png" shows.
TEST(ExportTarget, ATypedPictureExtensionDecidesTheFormat)
{
    const struct {
        const char* typed;
        ExportFileType chosen;
        bool allowRaw;
        const char* path;
        ExportFileType type;
    } cases[] = {
        {"mix.png", ExportFileType::Gif, false, "mix.png", ExportFileType::Png},
        {"/a/Mix.GIF", ExportFileType::Bmp, false, "/a/Mix.GIF", ExportFileType::Gif},
        {"mix", ExportFileType::Gif, false, "mix.gif", ExportFileType::Gif},
        {"mix.v2", ExportFileType::Pcx, false, "mix.v2.pcx", ExportFileType::Pcx},
        {"face.bin", ExportFileType::Png, true, "face.bin", ExportFileType::Bin},
        {"face.bin", ExportFileType::Png, false, "face.bin.png", ExportFileType::Png},
    };
    // Each failure prints the typed name, since several rows share a chosen type.
    for (const auto& c : cases) {
        const ExportTarget target = exportTargetFor(c.typed, c.chosen, c.allowRaw);
        EXPECT_EQ(target.path, c.path) << c.typed;
        EXPECT_EQ(target.type, c.type) << c.typed;
    }
}

} // namespace
