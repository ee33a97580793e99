// `cmake --install` into a temporary prefix: where every file lands, the desktop entry, and the
// installed engine finding its data beside itself wherever the prefix is moved.
#include <set>
#include <vector>

#include "common/data_path.h"
#include "platform/install_fixture.h"

using namespace install_test;

namespace {

// Relative paths of everything that is not a folder. A set keeps them sorted and free of
// duplicates, so two trees compare directly.
std::set<std::string> FilesUnder(const fs::path& folder) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), folder).string());
  return files;
}

// The value of key in the desktop entry's main group; "?" when it is missing.
std::string DesktopValue(const std::string& entry, const std::string& key) {
  // Takes the first line of the entry that starts with key followed by "=". "Name=" is not a
  // prefix of "Name[en]=...", so the two keys stay apart.
  std::istringstream in(entry);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "?";
}

// Reads four bytes as a big-endian number, stopping at the end of the string. Bytes 00 00 01 00
// give 256. The cast to uint8_t keeps bytes of 0x80 and above from sign-extending.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = at; i < at + 4 && i < bytes.size(); ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return value;
}

// The standard opening position, Red to move, used by eval and think.
const char* const StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

}  // namespace

TEST_F(InstallTest, PutsTheProgramsDataDesktopEntryAndIconsInTheirFolders) {
  for (const char* name : {"jadeboard", "jadeboard-engine"}) {
    fs::path program = Program(name);
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    // The others-execute bit must be set, so any user can run the installed programs.
    EXPECT_NE(fs::status(program).permissions() & fs::perms::others_exec, fs::perms::none) << program;
  }

  // Every default data file, byte for byte.
  const std::set<std::string> shipped = FilesUnder(JB_DATA);
  // The installed data tree must name exactly the same files as the source data tree; the loop
  // below then compares their bytes.
  ASSERT_EQ(FilesUnder(Data()), shipped);
  for (const std::string& name : shipped)
    EXPECT_EQ(ReadFile(Data() / name), ReadFile(fs::path(JB_DATA) / name)) << name;
  // Checks that the source tree holds the key files. Without this, two empty trees would pass the
  // equality above.
  for (const char* name : {"Config.ini", "HowToThink.opt", "OpenBook.dat", "PosVal.txt", "TimeManagement.txt",
                           "README.md", "res/Banner.ico", "Textures/board2.bmp", "speedtest/01_opening_start.fen"})
    EXPECT_TRUE(shipped.count(name)) << name << " is not among the default files";

  // One PNG per size, its header naming that size.
  std::vector<std::string> icons;
  for (const std::string& file : FilesUnder(Share() / "icons")) {
    icons.push_back(file);
    // The size is the text between the first '/' and the first 'x'. For
    // "hicolor/48x48/apps/jadeboard.png" that is substr(8, 10 - 7 - 1) = "48". The full path is
    // then rebuilt from it, so any other layout fails.
    const std::string size = file.substr(file.find('/') + 1, file.find('x') - file.find('/') - 1);
    EXPECT_EQ(file, "hicolor/" + size + "x" + size + "/apps/jadeboard.png");
    const std::string png = ReadFile(Share() / "icons" / file);
    // Every PNG starts with this eight-byte signature.
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << file;
    // In a PNG the IHDR width sits at byte 16 and the height at byte 20. Both must equal the size
    // named by the folder.
    EXPECT_EQ(BigEndian32(png, 16), std::stoul(size)) << file;
    EXPECT_EQ(BigEndian32(png, 20), std::stoul(size)) << file;
  }
  // These four sizes are required; any other size present is still covered by the checks above.
  for (const char* size : {"16x16", "32x32", "48x48", "256x256"})
    EXPECT_TRUE(fs::exists(Share() / "icons/hicolor" / size / "apps/jadeboard.png")) << size;

  // Nothing else: no tests, benchmarks, libraries or headers.
  std::set<std::string> expected = {std::string(JB_INSTALL_BINDIR) + "/jadeboard",
                                    std::string(JB_INSTALL_BINDIR) + "/jadeboard-engine",
                                    std::string(JB_INSTALL_DATADIR) + "/applications/jadeboard.desktop"};
  // The expected set holds the programs, the desktop entry, every data file, every icon and the
  // two translation files. Comparing it with everything under the prefix fails on any extra or
  // missing file.
  for (const std::string& name : shipped) expected.insert(std::string(JB_INSTALL_DATA) + "/" + name);
  for (const std::string& icon : icons) expected.insert(std::string(JB_INSTALL_DATADIR) + "/icons/" + icon);
  for (const char* qm : {"jadeboard_en.qm", "jadeboard_zh_CN.qm"})
    expected.insert(std::string(JB_INSTALL_TRANSLATIONS) + "/" + qm);
  EXPECT_EQ(FilesUnder(prefix_), expected);
}

TEST_F(InstallTest, DesktopEntryValidatesAndNamesTheInstalledGameAndIcon) {
  const fs::path desktop = Share() / "applications" / "jadeboard.desktop";
  CommandRun validate = RunCommand("desktop-file-validate " + Quote(desktop.string()));
  // A zero exit is not enough: the validator must also print nothing, so its warnings fail the
  // test too.
  EXPECT_EQ(validate.exitCode, 0) << "desktop-file-validate (Debian package desktop-file-utils):\n" << validate.output;
  EXPECT_EQ(validate.output, "");

  const std::string entry = ReadFile(desktop);
  const struct {
    const char* key;
    const char* value;
  } fields[] = {
      {"Type", "Application"}, {"Name", "中国象棋Jadeboard"}, {"Name[en]", "Jadeboard"}, {"Exec", "jadeboard"},
      {"Icon", "jadeboard"},   {"Terminal", "false"},          {"Categories", "Game;BoardGame;"},
  };
  // DesktopValue gives "?" for a missing key, so an absent key shows up as a mismatch against "?".
  for (const auto& field : fields) EXPECT_EQ(DesktopValue(entry, field.key), field.value) << field.key;
  // What it names is there.
  EXPECT_TRUE(fs::exists(Program("jadeboard")));
  EXPECT_TRUE(fs::exists(Share() / "icons/hicolor/48x48/apps/jadeboard.png"));
}

TEST_F(InstallTest, EngineFindsItsDataBesideItselfAfterThePrefixMoves) {
  // The prefix is moved first, so the engine runs only from a place it was not installed to.
  Relocate();
  const std::string engine = Quote(Program("jadeboard-engine").string());

  CommandRun help = InEmptyFolder(engine + " help");
  EXPECT_EQ(help.exitCode, 0) << help.output;
  // The help text must name the moved Data() folder followed by ".\n".
  EXPECT_NE(help.output.find("else from " + Data().string() + ".\n"), std::string::npos) << help.output;

  // The evaluation needs PosVal.txt; the installed engine and the build tree's answer alike.
  const std::string eval = std::string(" eval ") + Quote(StartFen);
  // The installed and build-tree engines both evaluate from an empty folder, and their outputs
  // must match byte for byte.
  CommandRun installed = InEmptyFolder(engine + eval);
  CommandRun built = InEmptyFolder(Quote(JB_ENGINE) + eval);
  EXPECT_EQ(installed.exitCode, 0) << installed.output;
  EXPECT_EQ(installed.output, built.output);

  CommandRun think = InEmptyFolder(engine + " think " + Quote(StartFen) + " --depth 3");
  EXPECT_EQ(think.exitCode, 0) << think.output;
  // Neither word may appear in the output; find is case-sensitive.
  EXPECT_EQ(think.output.find("warning"), std::string::npos) << think.output;
  EXPECT_EQ(think.output.find("error"), std::string::npos) << think.output;
}

TEST_F(InstallTest, EngineReadsTheInstalledCopyAndTheCurrentFolderStillComesFirst) {
  const std::string eval = Quote(Program("jadeboard-engine").string()) + " eval " + Quote(StartFen);
  // Overwrites the installed PosVal.txt with text that is not a script. The engine must then exit
  // nonzero and name the file.
  WriteFile(Data() / "PosVal.txt", "no evaluation script\n");
  CommandRun damaged = InEmptyFolder(eval);
  EXPECT_NE(damaged.exitCode, 0) << damaged.output;
  EXPECT_NE(damaged.output.find("PosVal.txt cannot be read"), std::string::npos) << damaged.output;

  // root_/cwd is the folder InEmptyFolder runs in. A good PosVal.txt there lets the same command
  // succeed, so the current folder is read before the installed copy.
  WriteFile(root_ / "cwd" / "PosVal.txt", ReadFile(fs::path(JB_DATA) / "PosVal.txt"));
  CommandRun local = InEmptyFolder(eval);
  EXPECT_EQ(local.exitCode, 0) << local.output;
}

// DataFilesBeside resolves the relative path from the program's folder, or uses it as is when it
// is absolute. It returns that folder only if PosVal.txt is in it, and an empty string otherwise.
// For example, usr/games/bin/jadeboard with "../../share/jadeboard" gives usr/share/jadeboard,
// while opt has only Config.ini and so gives nothing.
TEST(DataFilesBeside, FindsTheDataOnlyWhereTheEvaluationScriptIs) {
  char pattern[] = "/tmp/jadeboard-beside-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  WriteFile(root / "usr/share/jadeboard/PosVal.txt", "script");
  WriteFile(root / "opt/share/jadeboard/Config.ini", "no script beside it");
  WriteFile(root / "abs/jadeboard/PosVal.txt", "script");
  const struct {
    fs::path program;
    std::string relative;
    fs::path expected;  // empty: none
  } cases[] = {
      {root / "usr/bin/jadeboard", "../share/jadeboard", root / "usr/share/jadeboard"},
      {root / "usr/games/bin/jadeboard", "../../share/jadeboard", root / "usr/share/jadeboard"},
      {root / "opt/bin/jadeboard", "../share/jadeboard", {}},
      {root / "build/bin/jadeboard", "../share/jadeboard", {}},
      {root / "any/bin/jadeboard", (root / "abs/jadeboard").string(), root / "abs/jadeboard"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataFilesBeside(c.program, c.relative), c.expected.string()) << c.program << " " << c.relative;
  fs::remove_all(root);
}
