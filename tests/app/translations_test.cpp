// The translation files are complete: every text the program marks for translation is in
// them, and every entry has its translation, whose placeholders match the text's.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Entry {
  QString context, source, translation, type;
};

// The messages of a .ts file; false when it cannot be read as one.
bool ReadTs(const QString& path, std::vector<Entry>& entries, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = "cannot open " + path;
    return false;
  }
  QXmlStreamReader xml(&file);
  QString context;
  Entry entry;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"name") context = xml.readElementText();
    else if (xml.name() == u"message") entry = Entry{context, {}, {}, {}};
    else if (xml.name() == u"source") entry.source = xml.readElementText();
    else if (xml.name() == u"translation") {
      entry.type = xml.attributes().value("type").toString();
      entry.translation = xml.readElementText();
      entries.push_back(entry);
    }
  }
  if (xml.hasError()) error = path + ": " + xml.errorString();
  return !xml.hasError();
}

// The printf conversions (%d, %s, %.2f ...) and the Qt arguments (%1 ...) in order: a
// translation with others would format the wrong values, or read past them.
QStringList Placeholders(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("%(%|[-+ #0]*\\d*(?:\\.\\d+)?(?:l|ll|h|z)?[diouxXeEfgGcsp]|\\d+)"));
  QStringList found;
  for (auto it = pattern.globalMatch(text); it.hasNext();) {
    const QString p = it.next().captured(0);
    if (p != "%%") found << p;
  }
  return found;
}

bool HasChinese(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) return true;
  return false;
}

const QStringList& TsFiles() {
  static const QStringList files = {QStringLiteral(JB_SOURCE "/translations/jadeboard_en.ts"),
                                    QStringLiteral(JB_SOURCE "/translations/jadeboard_zh_CN.ts")};
  return files;
}

TEST(Translations, EveryEntryIsTranslatedWithTheSamePlaceholders) {
  for (const QString& path : TsFiles()) {
    std::vector<Entry> entries;
    QString error;
    ASSERT_TRUE(ReadTs(path, entries, error)) << error.toStdString();
    EXPECT_GT(entries.size(), 100u) << path.toStdString();
    for (const Entry& e : entries) {
      const std::string where = QFileInfo(path).fileName().toStdString() + " [" + e.context.toStdString() + "] \"" +
                                e.source.toStdString() + "\"";
      EXPECT_TRUE(e.type.isEmpty()) << where << " is " << e.type.toStdString();
      EXPECT_FALSE(e.translation.trimmed().isEmpty()) << where << " has no translation";
      EXPECT_EQ(Placeholders(e.translation), Placeholders(e.source)) << where;
      // A text copied over unchanged into the other language is no translation.
      const bool chineseFile = path.endsWith("_zh_CN.ts");
      if (HasChinese(e.source) != chineseFile) EXPECT_NE(e.translation, e.source) << where << " is not translated";
      // Lines are kept: the help joins its lines as they come.
      EXPECT_EQ(e.translation.count('\n') > 0, e.source.count('\n') > 0) << where;
      EXPECT_EQ(e.translation.endsWith('\n'), e.source.endsWith('\n')) << where;
    }
  }
}

// The files hold exactly the texts the program marks today: a new text is found by running
// the translation tool over the sources, as `cmake --build build --target update_translations`
// does, and an entry whose text has gone is gone from the files too.
TEST(Translations, TheFilesHoldEveryMarkedTextOfTheSources) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString fresh = folder.filePath("fresh.ts");
  QProcess lupdate;
  lupdate.setWorkingDirectory(JB_SOURCE);
  lupdate.start(LUPDATE, {"-no-obsolete", "-locations", "none", "-source-language", "zh_CN", "-tr-function-alias",
                          "QT_TRANSLATE_NOOP+=MarkText,translate+=ShownText", "src", "-ts", fresh});
  ASSERT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  std::vector<Entry> marked;
  QString error;
  ASSERT_TRUE(ReadTs(fresh, marked, error)) << error.toStdString();
  std::map<std::pair<QString, QString>, int> wanted;
  for (const Entry& e : marked) wanted[{e.context, e.source}] = 1;
  for (const QString& path : TsFiles()) {
    std::vector<Entry> entries;
    ASSERT_TRUE(ReadTs(path, entries, error)) << error.toStdString();
    std::map<std::pair<QString, QString>, int> held;
    for (const Entry& e : entries) held[{e.context, e.source}] = 1;
    const std::string file = QFileInfo(path).fileName().toStdString();
    for (const auto& [key, one] : wanted)
      EXPECT_TRUE(held.count(key)) << file << " lacks [" << key.first.toStdString() << "] \""
                                   << key.second.toStdString() << "\"";
    for (const auto& [key, one] : held)
      EXPECT_TRUE(wanted.count(key)) << file << " still holds [" << key.first.toStdString() << "] \""
                                     << key.second.toStdString() << "\", which no source marks";
  }
}

TEST(Translations, PlaceholdersAreFoundInOrder) {
  EXPECT_EQ(Placeholders("物理内存%dM\nhash置换表%d位"), QStringList({"%d", "%d"}));
  EXPECT_EQ(Placeholders("%s %.2f%% %1"), QStringList({"%s", "%.2f", "%1"}));
  EXPECT_NE(Placeholders("move %d \"%s\""), Placeholders("move %s \"%d\""));
}

}  // namespace
