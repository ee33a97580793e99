// The slot table and upload, on a real GL context (Mesa's surfaceless EGL, so no window is needed).
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <string>
#include <vector>

#include "common/messages.h"
#include "image/texture_loader.h"
#include "image_test_util.h"

namespace {

// Creates a windowless GL context on the surfaceless platform. Any missing step returns false so
// the suite can skip instead of failing.
bool MakeContextCurrent() {
  auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getDisplay) return false;
  EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
    return false;
  const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(display, attributes, &config, 1, &count);
  // When no config matched, it asks for a context with EGL_NO_CONFIG_KHR instead.
  EGLContext context = eglCreateContext(display, count ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
  return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

// One entry per message shown, in the order the loader raised them.
struct Shown {
  std::string text, title;
};

class TextureLoader : public ::testing::Test {
 protected:
  // The context is made once per suite and stays current for every test.
  static void SetUpTestSuite() { HaveContext = MakeContextCurrent(); }

  // Each test starts with empty slots. Messages are captured into `shown` instead of being
  // displayed.
  void SetUp() override {
    if (!HaveContext) GTEST_SKIP() << "no GL context (surfaceless EGL unavailable)";
    ClearTextureSlots();
    previous = SetMessageHandler([this](std::string_view text, std::string_view title, MessageIcon, bool) {
      shown.push_back({std::string(text), std::string(title)});
      return false;
    });
  }

  // Frees the test's GL textures and restores the earlier handler, so later tests see the original
  // message behaviour.
  void TearDown() override {
    if (!HaveContext) return;
    ReleaseTextures();
    SetMessageHandler(previous);
  }

  static std::string Fixture(const std::string& name) { return std::string(JB_FIXTURES) + "/image/" + name; }

  // Reads the texture's minification filter; the texture is left bound to GL_TEXTURE_2D.
  static GLint MinFilter(GLuint name) {
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
  }

  static inline bool HaveContext = false;
  MessageHandler previous;
  std::vector<Shown> shown;
};

// A BMP loaded with the third argument true keeps its RGBA pixels top row first, with alpha as the
// channel mean. Its aspect is height over width, 3 / 5 = 0.6, and it gets GL_LINEAR_MIPMAP_LINEAR.
// A good load shows no message.
TEST_F(TextureLoader, BmpKeepsTopFirstRgbaPixelsAndMipmapFilter) {
  const std::string path = Fixture("pattern24.bmp");
  const int name = LoadTexture(path.c_str(), 104, true);
  ASSERT_GT(name, 0);
  const TextureSlot& slot = GetTextureSlot(104);
  EXPECT_EQ(SlotTexture(104), unsigned(name));
  EXPECT_EQ(slot.fileName, path);
  EXPECT_EQ(slot.width, PatternWidth);
  EXPECT_EQ(slot.height, PatternHeight);
  EXPECT_FLOAT_EQ(slot.aspect, 0.6f);
  ASSERT_EQ(slot.pixels.size(), std::size_t(PatternWidth * PatternHeight * 4));
  for (int y = 0; y < PatternHeight; ++y)
    for (int x = 0; x < PatternWidth; ++x) {
      const std::uint8_t* p = slot.pixels.data() + (y * PatternWidth + x) * 4;
      const Rgb want = PatternColour(x, y);
      EXPECT_EQ((Rgb{p[0], p[1], p[2]}), want);
      EXPECT_EQ(p[3], (want[0] + want[1] + want[2]) / 3);
    }
  EXPECT_EQ(MinFilter(GLuint(name)), GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_TRUE(shown.empty());
}

// Reloading slot 7 deletes the old GL texture. The TGA gets GL_LINEAR despite the same true
// argument. Of the formats tried, only the BMP leaves pixels in its slot; TGA, JPEG and PCX do
// not.
TEST_F(TextureLoader, ReloadReplacesTheSlotsTextureAndOnlyBmpKeepsPixels) {
  const int first = LoadTexture(Fixture("pattern24.bmp").c_str(), 7, true);
  const int second = LoadTexture(Fixture("pattern.tga").c_str(), 7, true);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(SlotTexture(7), unsigned(second));
  EXPECT_FALSE(glIsTexture(GLuint(first)));  // the replaced texture is not leaked
  EXPECT_TRUE(GetTextureSlot(7).pixels.empty());
  EXPECT_EQ(MinFilter(GLuint(second)), GL_LINEAR);
  for (const char* name : {"pattern.jpg", "pattern.pcx"}) {
    const int n = LoadTexture(Fixture(name).c_str(), 8, true);
    EXPECT_GT(n, 0) << name;
    EXPECT_TRUE(GetTextureSlot(8).pixels.empty()) << name;
  }
}

// A failed load returns -1 and keeps the slot's earlier texture, yet the slot's fileName becomes
// the path just tried. Only the JPEG and TGA failures show a box.
TEST_F(TextureLoader, FailedLoadsReturnMinusOneAndLeaveThePreviousTexture) {
  const int kept = LoadTexture(Fixture("pattern24.bmp").c_str(), 9, false);
  ASSERT_GT(kept, 0);
  struct Case {
    std::string path;
    std::vector<std::string> texts;
  } cases[] = {
      {Fixture("missing.bmp"), {}},  // a missing BMP is passed over without a box
      {Fixture("pattern.png"), {}},  // no decoder
      {Fixture("make_fixtures.py"), {}},  // no known extension
      {Fixture("missing.jpg"), {"Unable to load JPG File!"}},
      {Fixture("missing.TGA"), {"Could not open texture file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    shown.clear();
    EXPECT_EQ(LoadTexture(c.path.c_str(), 9, false), -1);
    EXPECT_EQ(SlotTexture(9), unsigned(kept));
    EXPECT_EQ(GetTextureSlot(9).fileName, c.path);
    ASSERT_EQ(shown.size(), c.texts.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].text, c.texts[i]);
  }
  // Slot indices outside 0 to TextureSlotCount - 1 are refused. Looking up index TextureSlotCount
  // gives a slot whose texture is 0.
  EXPECT_EQ(LoadTexture(Fixture("pattern24.bmp").c_str(), TextureSlotCount, false), -1);
  EXPECT_EQ(LoadTexture(Fixture("pattern24.bmp").c_str(), -1, false), -1);
  EXPECT_EQ(GetTextureSlot(TextureSlotCount).texture, 0u);
}

// Backslashes are converted for loading, but the slot records the path with its backslashes.
TEST_F(TextureLoader, WindowsStylePathsLoad) {
  std::string path = std::string(JB_FIXTURES) + "\\image\\pattern8.bmp";
  EXPECT_GT(LoadTexture(path.c_str(), 0, false), 0);
  EXPECT_EQ(GetTextureSlot(0).fileName, path);  // recorded as given
}

// After ReleaseTextures, both GL names are gone and each slot has an empty name, no pixels and
// texture 0.
TEST_F(TextureLoader, ReleaseDeletesEveryNamedSlotsTexture) {
  const int a = LoadTexture(Fixture("pattern24.bmp").c_str(), 342, true);
  const int b = LoadTexture(Fixture("pattern_rle.tga").c_str(), 429, false);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ReleaseTextures();
  EXPECT_FALSE(glIsTexture(GLuint(a)));
  EXPECT_FALSE(glIsTexture(GLuint(b)));
  for (int slot : {342, 429}) {
    EXPECT_TRUE(GetTextureSlot(slot).fileName.empty());
    EXPECT_TRUE(GetTextureSlot(slot).pixels.empty());
    EXPECT_EQ(SlotTexture(slot), 0u);
  }
}

}  // namespace
