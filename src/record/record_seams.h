#pragma once
// What the game record asks of its host: sounds, frames and the think thread. The core
// never plays a sound or draws; the game installs these, and headless programs and tests
// keep the defaults, which do nothing.
#include <functional>

enum class MoveSound { MoveHint, Check, Eat, YesSir };

struct GameFlowSeams {
  std::function<void(MoveSound)> playSound;
  std::function<void()> drawFrame;
  // Stops a running think and takes a pondered reply back, so the live position is the game position.
  std::function<void()> haltEngine;
  // Called when a replay reaches the end of the record; the host ponders if pondering is on.
  std::function<void()> resumePondering;
  // Charges the side's clock with the think that has just ended.
  std::function<void(int side)> chargeEngineClock;
  // Whether board diagrams go to "chess.txt" after every game move (the console-output switch).
  std::function<bool()> diagramsOn;
};

// Replaces the seams; returns the previous ones so a test can restore them.
GameFlowSeams SetGameFlowSeams(GameFlowSeams seams);

// Each call does nothing when the host installed no function for it.
void PlayMoveSound(MoveSound sound);
void DrawGameFrame();
void HaltEngine();
void ResumePondering();
void ChargeEngineClock(int side);
bool DiagramsOn();
