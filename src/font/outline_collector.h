#pragma once

#include <vector>

#include "font/freetype_library.h"
#include "font/symbol_font.h"

namespace zelba {

// Collects a glyph outline's steps for FT_Outline_Decompose, scaled from font units and
// turned y downward, from the place (x, y): the symbol text's outlines and the label
// sheets' text lines are taken the same way.
struct OutlineCollector {
    std::vector<OutlineStep>* steps;
    double scale, x = 0, y = 0;
    double lastX = 0, lastY = 0;

    double X(const FT_Vector* v) const { return x + v->x * scale; }
    double Y(const FT_Vector* v) const { return y - v->y * scale; }

    static int MoveTo(const FT_Vector* to, void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        c.lastX = c.X(to), c.lastY = c.Y(to);
        c.steps->push_back({OutlineStep::Move, c.lastX, c.lastY});
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        c.lastX = c.X(to), c.lastY = c.Y(to);
        c.steps->push_back({OutlineStep::Line, c.lastX, c.lastY});
        return 0;
    }
    // A quadratic curve is the cubic whose control points lie two thirds of the way from
    // each end point to the quadratic's one.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        const double cx = c.X(control), cy = c.Y(control), ex = c.X(to), ey = c.Y(to);
        c.steps->push_back({OutlineStep::Curve, c.lastX + 2 * (cx - c.lastX) / 3,
                            c.lastY + 2 * (cy - c.lastY) / 3, ex + 2 * (cx - ex) / 3,
                            ey + 2 * (cy - ey) / 3, ex, ey});
        c.lastX = ex, c.lastY = ey;
        return 0;
    }
    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
                       void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        c.lastX = c.X(to), c.lastY = c.Y(to);
        c.steps->push_back({OutlineStep::Curve, c.X(control1), c.Y(control1), c.X(control2),
                            c.Y(control2), c.lastX, c.lastY});
        return 0;
    }

    static constexpr FT_Outline_Funcs kFunctions{&MoveTo, &LineTo, &ConicTo, &CubicTo, 0, 0};
};

}  // namespace zelba
