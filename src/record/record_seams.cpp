#include "record/record_seams.h"

#include <utility>

namespace {

GameFlowSeams& Seams() {
  static GameFlowSeams seams;
  return seams;
}

}  // namespace

GameFlowSeams SetGameFlowSeams(GameFlowSeams seams) { return std::exchange(Seams(), std::move(seams)); }

void PlayMoveSound(MoveSound sound) {
  if (Seams().playSound) Seams().playSound(sound);
}

void DrawGameFrame() {
  if (Seams().drawFrame) Seams().drawFrame();
}

void HaltEngine() {
  if (Seams().haltEngine) Seams().haltEngine();
}

void ResumePondering() {
  if (Seams().resumePondering) Seams().resumePondering();
}

void ChargeEngineClock(int side) {
  if (Seams().chargeEngineClock) Seams().chargeEngineClock(side);
}

bool DiagramsOn() { return Seams().diagramsOn && Seams().diagramsOn(); }
