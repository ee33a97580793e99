/*
 * Tests the image-file front end. ImageFormatOf picks a format from a path's extension.
 * DecodeImageFile reads and decodes the file in that format, and on failure fills a DecodeMessage
 * with text, title and a console flag. NativePath turns backslashes into forward slashes. The
 * cases settle which format wins when a path holds several extensions, what each format reports
 * when its file cannot be read, and that every shipped texture except PNG decodes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/data_path.h"
#include "image/image_file.h"
#include "image_test_util.h"

namespace {

// The cases fit one rule: the first format in the list whose extension, in all lower or all upper
// case, appears anywhere in the path wins. So "a.bmp.jpg" is Bmp although it ends in ".jpg", and
// "old.tga.backup" is still Tga. "x.PNG.pcx" gives Pcx, so pcx is checked before png.
TEST(ImageFile, FormatIsTheFirstExtensionFoundInTheListsOrder) {
  struct Case {
    const char* path;
    ImageFormat format;
  } cases[] = {
      {"Textures\\board2.bmp", ImageFormat::Bmp},
      {"Textures/BPAWN.BMP", ImageFormat::Bmp},
      {"photo.jpg", ImageFormat::Jpeg},
      {"PHOTO.JPG", ImageFormat::Jpeg},
      {"a.tga", ImageFormat::Tga},
      {"a.TGA", ImageFormat::Tga},
      {"a.pcx", ImageFormat::Pcx},
      {"a.PCX", ImageFormat::Pcx},
      {"a.png", ImageFormat::Png},
      {"a.PNG", ImageFormat::Png},
      {"a.jpg.bmp", ImageFormat::Bmp},        // ".bmp" is tested before ".jpg"
      {"a.bmp.jpg", ImageFormat::Bmp},        // wherever it stands
      {"old.tga.backup", ImageFormat::Tga},
      {"x.PNG.pcx", ImageFormat::Pcx},
      {"a.Bmp", ImageFormat::None},           // mixed case is no match
      {"a.jpeg", ImageFormat::None},
      {"bmp", ImageFormat::None},
      {"", ImageFormat::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ImageFormatOf(c.path), c.format) << c.path;
}

// A missing BMP fails silently, with every message field empty. A directory named as a BMP fails
// with the path inside the text. Png and None fail for any file, even a valid one, without a
// message.
TEST(ImageFile, FilesThatCannotBeReadAreReportedEachInItsFormatsWay) {
  const std::string missing = std::string(JB_FIXTURES) + "/image/no_such_file";
  const std::string folder = std::string(JB_FIXTURES) + "/image";
  struct Case {
    std::string path;
    ImageFormat format;
    std::string text;
    std::string title;
    // Only the PCX case sets console; every other failure leaves it false.
    bool console;
  } cases[] = {
      {missing, ImageFormat::Bmp, "", "", false},  // passed over without a box
      {folder, ImageFormat::Bmp, "Failed to open DIB file " + folder + ".\n", "Error", false},
      {missing, ImageFormat::Jpeg, "Unable to load JPG File!", "Error", false},
      {missing, ImageFormat::Tga, "Could not open texture file", "ERROR", false},
      {missing, ImageFormat::Pcx, "Unable to open file", "", true},
      {folder + "/pattern24.bmp", ImageFormat::Png, "", "", false},  // no decoder, whatever the file
      {folder + "/pattern24.bmp", ImageFormat::None, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    DecodedImage image;
    DecodeMessage message;
    EXPECT_FALSE(DecodeImageFile(c.path, c.format, image, message));
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.title, c.title);
    EXPECT_EQ(message.console, c.console);
  }
}

// Only the separators change; letter case stays as written, so the path still matches files on a
// case-sensitive file system.
TEST(ImageFile, WindowsSeparatorsAreTurnedRoundAndCaseIsKept) {
  EXPECT_EQ(NativePath("Textures\\FEN2BMP\\BBK.bmp"), "Textures/FEN2BMP/BBK.bmp");
  EXPECT_EQ(NativePath("/abs/Mixed\\Case.BMP"), "/abs/Mixed/Case.BMP");
  // The backslash-built fixture path must decode after conversion, which proves the converted path
  // reaches a real file.
  const std::string path = NativePath(std::string(JB_FIXTURES) + "\\image\\pattern24.bmp");
  DecodedImage image;
  DecodeMessage message;
  EXPECT_TRUE(DecodeImageFile(path, ImageFormatOf(path), image, message)) << message.text;
}

// Walks data/Textures recursively and decodes every regular file with a known extension. PNG is
// passed over because DecodeImageFile refuses it, as the test above shows.
TEST(ImageFile, EveryShippedTextureDecodes) {
  namespace fs = std::filesystem;
  const fs::path textures = fs::path(JB_DATA) / "Textures";
  // A checkout without the data directory skips the test rather than failing it.
  if (!fs::exists(textures)) GTEST_SKIP() << "no textures in data/";
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(textures)) {
    const std::string path = entry.path().string();
    const ImageFormat format = ImageFormatOf(path);
    if (!entry.is_regular_file() || format == ImageFormat::None || format == ImageFormat::Png) continue;
    SCOPED_TRACE(path);
    DecodedImage image;
    DecodeMessage message;
    EXPECT_TRUE(DecodeImageFile(path, format, image, message)) << message.text;
    EXPECT_GT(image.width, 0);
    ++count;
  }
  // Guards against a loop that found no textures and so checked nothing.
  EXPECT_GT(count, 0);
}

}  // namespace
