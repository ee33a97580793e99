#pragma once
// Shared between the drawing files of this folder only; includes GLU.
#include <GL/glu.h>

GLUquadric* PieceQuadric();
GLUquadric* PlainQuadric();
