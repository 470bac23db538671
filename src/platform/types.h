/*
 * Small value types for points, rectangles, colours and 2D transforms, with the arithmetic they
 * need. Equality compares each component exactly, so results computed along different routes can
 * differ by rounding.
 */
#pragma once

#include <cmath>
#include <cstdint>

// Plain value types shared by the platform and the game.

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Left and top edges inclusive, right and bottom exclusive.
  bool Contains(Vec2 p) const {
    // Being half-open, rectangles that share an edge do not both claim a point on it: with x = 0,
    // width = 10 and a neighbour at x = 10, the point x = 10 belongs to the neighbour. A zero or
    // negative size contains nothing.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct RectI {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const RectI& a, const RectI& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// The default, all ones, leaves the other colour unchanged under operator*. Components are not
// clamped.
struct ColorRGBA {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(const ColorRGBA& p, const ColorRGBA& q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
  }
  friend ColorRGBA operator*(const ColorRGBA& p, const ColorRGBA& q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
  }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  // The defaults form the identity transform.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool IsIdentity() const {
    return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
  }
  // No rotation or shear: an axis-aligned rectangle stays axis-aligned.
  bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
  // The transform that applies `first`, then `then`.
  static Affine Compose(const Affine& first, const Affine& then) {
    // The offset of `first` passes through the matrix of `then` before the offset of `then` is
    // added, so order matters. Scaling by 2 and then moving by 5 takes x = 1 to 7; moving first
    // and then scaling takes it to 12.
    return {then.a * first.a + then.c * first.b,
            then.b * first.a + then.d * first.b,
            then.a * first.c + then.c * first.d,
            then.b * first.c + then.d * first.d,
            then.a * first.tx + then.c * first.ty + then.tx,
            then.b * first.tx + then.d * first.ty + then.ty};
  }
  static Affine Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  friend bool operator==(const Affine& p, const Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
  }
};
