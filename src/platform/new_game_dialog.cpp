#include "platform/new_game_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "platform/dialog_units.h"

std::optional<int32_t> DialogTime(const char* text, int32_t min, int32_t max) {
  while (*text == ' ') ++text;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end) return std::nullopt;  // "12ab" is no number
  if (value < min || value > max) return std::nullopt;
  return int32_t(value);
}

namespace {

// Room for a label in two languages ("InitTime 初始时间"), in dialog units.
constexpr int LabelWidth = 62;
constexpr int EditLeft = 72;

struct TimeEdit {
  QLineEdit* edit;
  int32_t min, max;
  std::optional<int32_t> Read() const { return DialogTime(edit->text().toUtf8().constData(), min, max); }
};

}  // namespace

int ShowNewGameDialog(QWidget* owner, int32_t& initTime, int32_t& incTime, LevelChoice* choice) {
  QDialog dialog(owner);
  dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "New Game"));
  dialog.setObjectName(QStringLiteral("NewGameDialog"));
  QFont font = dialog.font();
  font.setPointSize(10);
  dialog.setFont(font);
  QFontMetrics metrics(font);
  dialog.setFixedSize(DialogUnitsRect(metrics, 0, 0, 187, 83).size());

  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  ok->setGeometry(DialogUnitsRect(metrics, 130, 7, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  cancel->setGeometry(DialogUnitsRect(metrics, 130, 24, 50, 14));
  // Each label names the field in both languages: the design's word and the player's.
  auto* initLabel = new QLabel(QCoreApplication::translate("Dialogs", "InitTime="), &dialog);
  initLabel->setObjectName(QStringLiteral("InitTimeLabel"));
  initLabel->setGeometry(DialogUnitsRect(metrics, 8, 14, LabelWidth, 10));
  auto* initEdit = new QLineEdit(QString::number(initTime), &dialog);
  initEdit->setObjectName(QStringLiteral("InitTime"));
  initEdit->setGeometry(DialogUnitsRect(metrics, EditLeft, 13, 45, 12));
  auto* incLabel = new QLabel(QCoreApplication::translate("Dialogs", "IncTime="), &dialog);
  incLabel->setObjectName(QStringLiteral("IncTimeLabel"));
  incLabel->setGeometry(DialogUnitsRect(metrics, 8, 29, LabelWidth, 10));
  auto* incEdit = new QLineEdit(QString::number(incTime), &dialog);
  incEdit->setObjectName(QStringLiteral("IncTime"));
  incEdit->setGeometry(DialogUnitsRect(metrics, EditLeft, 28, 45, 12));

  QComboBox* levels = nullptr;
  if (choice && !choice->texts.empty()) {
    dialog.setFixedSize(DialogUnitsRect(metrics, 0, 0, 187, 100).size());
    auto* levelLabel = new QLabel(QCoreApplication::translate("Dialogs", "等级"), &dialog);
    levelLabel->setObjectName(QStringLiteral("LevelLabel"));
    levelLabel->setGeometry(DialogUnitsRect(metrics, 8, 52, LabelWidth, 10));
    levels = new QComboBox(&dialog);
    levels->setObjectName(QStringLiteral("Level"));
    for (const std::string& text : choice->texts) levels->addItem(QString::fromStdString(text));
    levels->setCurrentIndex(std::clamp(choice->chosen, 1, int(choice->texts.size())) - 1);
    // A row of its own across the dialog: the longest level's text ("Level 8, full strength
    // (about 2650)") is wider than the time fields' column.
    levels->setGeometry(DialogUnitsRect(metrics, 8, 64, 172, 14));
  }

  const TimeEdit init{initEdit, 1, MaxInitTime};
  const TimeEdit inc{incEdit, 0, MaxIncTime};
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    // A clock that starts at zero or below, or shrinks with every move, is no game.
    for (const TimeEdit* field : {&init, &inc}) {
      if (field->Read()) continue;
      ShowMessage(Format(ShownText("Dialogs", "请输入毫秒数: InitTime 为 1 到 %d, IncTime 为 0 到 %d").c_str(),
                         MaxInitTime, MaxIncTime),
                  ShownText("Dialogs", "New Game"), MessageIcon::Warning);
      field->edit->setFocus();
      field->edit->selectAll();
      return;
    }
    dialog.done(1);
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(2); });

  const int result = dialog.exec() == 1 ? 1 : 2;
  initTime = init.Read().value_or(initTime);
  incTime = inc.Read().value_or(incTime);
  if (levels && result == 1) choice->chosen = levels->currentIndex() + 1;
  return result;
}
