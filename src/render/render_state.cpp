/*
 * Holds the scene's single light, the lighting and face-style flags, and the two GLU quadrics that
 * the drawing files share through PieceQuadric and PlainQuadric. CreateQuadrics and
 * InitRenderState run once with a GL context current. InitRenderState resets SceneLight to a
 * positional light with ambient 0.95 and sends its parameters to GL_LIGHT0 through ApplyLight.
 * Each frame, PlaceLight either turns lighting off or sets the light's position under the current
 * model-view, so it must come after the camera is applied. ChangeAmbient edits SceneLight in place
 * and resends only the ambient colour.
 */
#include "render/render_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/render_internal.h"

LightSource SceneLight;
uint8_t LightingOn = 1;
uint8_t ChineseFaces = 1;

namespace {

GLUquadric* PieceBodyQuadric = nullptr;
GLUquadric* PlainQuadricObject = nullptr;

constexpr float LightPosition[3] = {2.0f, 2.5f, 2.0f};

// Sends every SceneLight parameter except the position, which PlaceLight sets each frame because
// GL transforms a light position by the model-view current at the call.
void ApplyLight() {
  glLightfv(GL_LIGHT0, GL_AMBIENT, SceneLight.ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, SceneLight.diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, SceneLight.specular);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, SceneLight.constantAttenuation);
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, SceneLight.linearAttenuation);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, SceneLight.quadraticAttenuation);
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, SceneLight.spotDirection);
  glEnable(GL_LIGHT0);
}

}  // namespace

GLUquadric* PieceQuadric() { return PieceBodyQuadric; }
GLUquadric* PlainQuadric() { return PlainQuadricObject; }

void CreateQuadrics() {
  // Each quadric is created only once, so repeated calls keep the existing objects. The body
  // quadric faces outward and generates texture coordinates so the face images map onto it; if
  // gluNewQuadric fails, the pointer stays null.
  if (!PieceBodyQuadric) {
    PieceBodyQuadric = gluNewQuadric();
    if (PieceBodyQuadric) {
      gluQuadricOrientation(PieceBodyQuadric, GLU_OUTSIDE);
      gluQuadricTexture(PieceBodyQuadric, GL_TRUE);
    }
  }
  if (!PlainQuadricObject) PlainQuadricObject = gluNewQuadric();
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void InitRenderState() {
  // The alpha threshold is stored here, but the test stays off until some drawing step enables it.
  glAlphaFunc(GL_GREATER, 0.09f);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDepthFunc(GL_LESS);
  // A default LightSource leaves diffuse and specular black, so only the 0.95 ambient term lights
  // the scene until something changes them.
  SceneLight = LightSource{};
  SceneLight.kind = LightKind::Positional;
  for (int i = 0; i < 3; ++i) SceneLight.ambient[i] = 0.95f;
  for (int i = 0; i < 3; ++i) SceneLight.position[i] = LightPosition[i];
  ApplyLight();
}

void PlaceLight() {
  if (!LightingOn) {
    glColor3f(1, 1, 1);
    glDisable(GL_LIGHTING);
    return;
  }
  // Translating and then sending (0,0,0,1) places the light at LightPosition in world space under
  // the camera; the push and pop keep the caller's matrix.
  glPushMatrix();
  glTranslatef(LightPosition[0], LightPosition[1], LightPosition[2]);
  // The marker shows where the light is, in its own colour, unlit.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3fv(SceneLight.ambient);
  if (PlainQuadricObject) gluSphere(PlainQuadricObject, 0.08, 8, 8);
  glPopAttrib();
  const float origin[4] = {0, 0, 0, 1};  // w = 1: positional
  glLightfv(GL_LIGHT0, GL_POSITION, origin);
  glPopMatrix();
  glEnable(GL_LIGHTING);
}

void ChangeAmbient(float delta) {
  // Only indices 0 to 2 change, so the alpha component stays at whatever it was.
  for (int i = 0; i < 3; ++i) SceneLight.ambient[i] += delta;
  glLightfv(GL_LIGHT0, GL_AMBIENT, SceneLight.ambient);
}
