#pragma once
// Sine and cosine by tenths of a degree, for the camera.

void BuildTrigTables();
float SinDeg(float degrees);
float CosDeg(float degrees);
