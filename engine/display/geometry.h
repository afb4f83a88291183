// Small value types of the display list: points, bounds, colours and the 2D
// affine transform that places every object (translate, rotate, scale, flip).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
    float x = 0, y = 0;
};

// Axis-aligned bounds in content points.
struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    bool contains(float x, float y) const {
        return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
};

// Colour channels as fractions from 0 to 1 (straight alpha).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Degrees, clockwise on screen (y points down).
    static Affine rotate(float degrees) {
        const double r = degrees * 3.14159265358979323846 / 180.0;
        const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
        return {cs, sn, -sn, cs, 0, 0};
    }
    // this * o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform (a zero scale) gives the identity
    // scaled to nothing, which maps every point far away.
    Affine inverse() const {
        const float det = determinant();
        if (det == 0) return {0, 0, 0, 0, 1e30f, 1e30f};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace engine
