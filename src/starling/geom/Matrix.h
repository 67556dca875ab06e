// A 2D affine transform (a b / c d / tx ty), a plain value. A point maps to
// (a*x + c*y + tx, b*x + d*y + ty).
#pragma once

#include <cmath>

#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"

namespace starling::geom {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    void identity() { *this = Matrix(); }
    // Applies m after this transform.
    void concat(const Matrix& m) {
        Matrix r(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                 tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
        *this = r;
    }
    // Inverts in place. A singular matrix has no inverse; it collapses to zero scale.
    void invert() {
        double det = a * d - b * c;
        if (det == 0) {
            *this = Matrix(0, 0, 0, 0, -tx, -ty);
            return;
        }
        Matrix r(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det,
                 (b * tx - a * ty) / det);
        *this = r;
    }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) { concat(Matrix(sx, 0, 0, sy, 0, 0)); }
    void rotate(double angle) {
        double co = std::cos(angle), si = std::sin(angle);
        concat(Matrix(co, si, -si, co, 0, 0));
    }
    Point transformPoint(const Point& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Point transformPoint(double x, double y) const { return transformPoint(Point(x, y)); }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    bool isAxisAligned() const { return b == 0 && c == 0; }
    // The axis-aligned box of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const {
        Point p[4] = {transformPoint(r.x, r.y), transformPoint(r.right(), r.y),
                      transformPoint(r.x, r.bottom()), transformPoint(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::fmin(l, q.x);
            t = std::fmin(t, q.y);
            rr = std::fmax(rr, q.x);
            bb = std::fmax(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    friend bool operator==(const Matrix& m, const Matrix& n) = default;
};

}  // namespace starling::geom
