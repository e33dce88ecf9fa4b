// Box2D's profiling timer without a clock. The world's step profile is not
// read by the engine, and the packaged timer calls gettimeofday several
// times per island and step; this file replaces the library's own timer
// source when Box2D is built from source (see cmake/Box2D.cmake).
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
