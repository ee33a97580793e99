#pragma once
// The renderer state set once at start-up, the scene's one light and the view flags of the drawing.
#include <cstdint>

enum class LightKind : uint8_t { Positional, Spot, Directional };

struct LightSource {
  LightKind kind = LightKind::Positional;
  float ambient[4] = {0, 0, 0, 1};
  float diffuse[4] = {0, 0, 0, 1};
  float specular[4] = {0, 0, 0, 1};
  float position[3] = {0, 0, 0};
  float spotDirection[3] = {0, -1, 0};
  float constantAttenuation = 0.04f;
  float linearAttenuation = 0.03f;
  float quadraticAttenuation = 0.02f;
};
extern LightSource SceneLight;

extern uint8_t LightingOn;    // L toggles
extern uint8_t ChineseFaces;  // Z+F4 toggles; 0 shows the Western faces

// The quadrics for the piece bodies and for the cones, axes and light marker, and the
// texture environment. Once, after the GL context exists.
void CreateQuadrics();
void InitRenderState();
// Lighting on: the light and its marker at (2.0, 2.5, 2.0), lighting enabled. Off: white, unlit.
void PlaceLight();
// SHIFT+L / CTRL+L: each ambient component + or - delta, without limits, then re-applied.
void ChangeAmbient(float delta);
