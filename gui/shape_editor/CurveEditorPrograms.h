/*
 * Holds the GLSL fragment programs that the curve editor draws with, as source strings indexed by
 * the Program enum. kSources maps each enumerator to its source and takes four of them from
 * shared_programs, so a draw item names its program by enum value and the view compiles kSources
 * in that order. The longer programs are assembled by string-literal concatenation from macro
 * snippets (segment, palette, rounded box, light distance) plus ONDRIX_GLSL_LEN, which supplies
 * the len function they call. Every program reads the fragment position as pixelPos and sizes
 * itself from per-item uniforms such as iResolution.
 */
#pragma once

// The curve editor's fragment programs, in the order the view creates them;
// four are shared with the front panel. GLSL in the subset that compiles as
// 1.10 and as 1.50 (see SharedPrograms.h).

#include "gui/gl/SharedPrograms.h"

namespace curve_editor_programs
{
// Program indices. kSources must list a source for each enumerator in exactly this order, and
// kCount, the last value, is both the number of programs and the array's length. Reordering one
// without the other makes draw items run the wrong program.
enum Program : int
{
    // Grid lines sit at multiples of n = (area size - 1) / gridXY pixels from ustart. mod(u + 1,
    // n) - 1 is 0 on a line and 1 one pixel to either side, so t is 0 on the line. For example, an
    // area 801 wide with gridXY.x 8 gives n.x 100 and lines at u.x 0, 100 ... 800. In a
    // 500-pixel-high area t cannot drop below 0.5, so the lines are only half grid colour.
    kEditGrid,
    // Shared horizontal line program, which the builder uses for note rows.
    kLineH,
    // Distances are in pixels from centerUV. A pixel is inside when it lies within thickness of
    // either axis and within arm of the centre on both axes. In an 800 by 600 view with lengthUV
    // 0.025 and thick 0.1, arm is 15 pixels and thickness is max(2, 1.5, 1) = 2, giving a plus 30
    // pixels across with arms about 4 wide.
    kEditCross,
    // Coordinates are in half view heights around pos and are then multiplied by reduce, so a
    // larger reduce draws a smaller pair. Each notch is rotated by its angle and pushed c_dist
    // along its own y. Its width scales from 1 at one end to skew at the other, and its
    // half-length is 2.75 times notchSize. With the builder's defaults and reduce 4.2 in a
    // 600-pixel-high view, each bar's centre lies about 0.55 / 4.2 * 300 ≈ 39 pixels from pos.
    kEditNotches,
    // The curve is sampled at k = int(chord length + 20) points, which gives at least 19 straight
    // pieces. The weights are s³, 3st and t³ on p0, p1 and p3, and they always sum to 1 because s³
    // + t³ = 1 - 3st, so each sample is an affine mix of the three points. Only pixels within 0.1
    // units of the segment's x range run the loop; elsewhere curve and under stay 1 and the pixel
    // stays clear.
    kEditSegment,
    // The builder picks this one when SG_Mode is 0. Its line alpha is 0.6 * size, clamped, so the
    // line is dimmer away from the time position and is full only where size reaches 1/0.6. With
    // the builder's pencilsizetime of 0.7 in a 600-pixel-high view, pst is 0.42 and the peak alpha
    // is 0.6 * 1.42 ≈ 0.85.
    kEditSegmentTime,
    // Inside the rounded box each pixel is the opaque wash; outside it is black at rectAlpha, with
    // a blend band 2 * edgeSoftness pixels wide past the edge. whiteness 0 gives the pure palette
    // and 1 gives the plain color.
    kEditRainbowBox,
    // Shared rounded-box program, which the builder uses for the output-level bar.
    kRoundedBox,
    // The colour varies with the pixel's fraction of the view, shifted by gradientcolor, and
    // rectAlpha applies to every pixel alike.
    kEditRainbow,
    // Shared solid fill, drawn without iResolution.
    kFill,
    // outer * inner is negative only between the two edges, where one distance is negative and the
    // other positive, so that band is drawn while both the hole and the outside stay clear. The
    // inset is thickness pixels on x and thickness * size.x / size.y pixels on y.
    kEditFrameBox,
    // Intensity is full while |23d - 0.1| ≤ 0.1, a core of radius 0.2 / 23 ≈ 0.0087 view heights
    // (about 5 pixels at 600 high), and then falls with the fourth power. The ring term peaks at d
    // = 0.22 * sel / 15.1.
    kPointLight,
    kPointLightSoft,
    // h is a per-pixel hash in 0..1, so changing time changes the flicker. The falloff goes with
    // the first power of the distance term, giving a wider glow than the other lights; sel adds a
    // halo that falls with the fourth power.
    kSparkle,
    // r is zero at d = 0.22 * sel / 15.1 view heights. 1/(80r) - 0.8r is at least 1 only while r ≤
    // about 0.0124, which is within about 0.0008 view heights of that radius, and it clamps to 0
    // once the negative term wins.
    kRing,
    // v is the signed distance, in view heights, from the line through location whose normal is
    // (cos rad, sin rad). Alpha falls from linealpha on the line to 0 at linewidth pixels, so a
    // width of 2 draws a line about 4 pixels across.
    kLineAngle,
    // Shared vertical line program, used for the play position and the hover and segment marks.
    kLineV,
    // The triangle's vertices lie on a circle of radius s = 1/76 view height. side_distance counts
    // only points whose projection falls on a side and returns 1 otherwise. Any m above 0.005
    // becomes 1 and is clear; below that, g = 1.5 * 2^(-500 m glow) brightens towards the outline,
    // and a smaller glow widens the halo.
    kStartMarker,
    // Number of programs, not a program itself.
    kCount
};

// Background with grid lines; a line pixel fades over one pixel, and in an
// area under 1000 pixels high never reaches the full grid colour. hreduce of
// 1 or more removes the horizontal lines.
constexpr const char* kEditGridSource = R"(
uniform vec2 iResolution;
uniform vec2 ustart;
uniform vec4 backcolor;
uniform vec4 gridcolor;
uniform vec2 gridXY;
uniform float pixsize;
uniform float hreduce;
void main()
{
    vec2 u = pixelPos - ustart - 0.5;
    vec2 n = (iResolution - 1.0) / gridXY;
    float dx = abs(mod(u.x + 1.0, n.x) - 1.0);
    float dy = abs(mod(u.y + 1.0, n.y) - 1.0) + hreduce;
    float t = clamp(min(dx, dy), 1.0 - clamp(0.001 * iResolution.y, 0.0, 1.0), 1.0);
    gl_FragColor = mix(gridcolor, backcolor, t);
}
)";

// A plus sign of arms lengthUV (of the shorter side) long; a large
// justvertical leaves the vertical arm alone.
constexpr const char* kEditCrossSource = R"(
uniform vec2 iResolution;
uniform vec4 color;
uniform vec2 centerUV;
uniform float lengthUV;
uniform float justvertical;
uniform float thick;
void main()
{
    float thickness = max(max(iResolution.x * lengthUV * thick, iResolution.y * lengthUV * thick), 1.0);
    vec2 d = abs(centerUV - pixelPos / iResolution) * iResolution;
    float arm = min(iResolution.x, iResolution.y) * lengthUV;
    bool inside = min(d.x, d.y + justvertical) < thickness && max(d.x, d.y) < arm;
    gl_FragColor = inside ? color : vec4(0.0);
}
)";

// Two tapered bars on opposite sides of pos (y upwards), c_dist from it.
constexpr const char* kEditNotchesSource = R"(
uniform vec2 iResolution;
uniform vec4 arrow_color;
uniform vec2 pos;
uniform float c_dist;
uniform float notchSize;
uniform float skew;
uniform float reduce;
uniform float aa;
uniform float angle;
)" ONDRIX_GLSL_LEN R"(
float notch(vec2 uv, float a)
{
    uv = vec2(uv.x * cos(a) - uv.y * sin(a), uv.x * sin(a) + uv.y * cos(a));
    uv.y += c_dist;
    uv.x /= ((uv.y + notchSize) / (2.0 * notchSize)) * (skew - 1.0) + 1.0;
    uv.y /= 2.75;
    return 1.0 - smoothstep(0.01, max(aa, 0.01001), len(max(abs(uv) - notchSize, 0.0)));
}
void main()
{
    vec2 uv = (2.0 * pixelPos - iResolution) / iResolution.y;
    uv.x -= (2.0 * pos.x - 1.0) * iResolution.x / iResolution.y;
    uv.y += 2.0 * pos.y - 1.0;
    uv *= reduce;
    float a = arrow_color.a * (notch(uv, angle) + notch(uv, angle + 3.14159265359));
    gl_FragColor = vec4(arrow_color.rgb, a);
}
)";

// One segment of the shape from P1 to P2 with its control PC (fractions of
// the segment's box), the fill under it and its cage, in working units of
// 4 per view height, y upwards. A rising segment is mirrored so that it is
// always evaluated falling; the line thickens where the time position passes.
#define ONDRIX_GLSL_SEGMENT                                                                           \
    "uniform vec2 iResolution;\n"                                                                     \
    "uniform float pencilsizetime;\n"                                                                 \
    "uniform float time01;\n"                                                                         \
    "uniform float tailsize;\n"                                                                       \
    "uniform float gradient1;\n"                                                                      \
    "uniform float gradient2;\n"                                                                      \
    "uniform float gradientmult;\n"                                                                   \
    "uniform float gradientadd;\n"                                                                    \
    "uniform float linealpha;\n"                                                                      \
    "uniform float cage;\n"                                                                           \
    "uniform vec4 colorUnder;\n"                                                                      \
    "uniform vec3 LineColor;\n"                                                                       \
    "uniform vec2 P1;\n"                                                                              \
    "uniform vec2 PC;\n"                                                                              \
    "uniform vec2 P2;\n"                                                                              \
    ONDRIX_GLSL_LEN                                                                                   \
    "float tail_size(float q, float pst)\n"                                                           \
    "{\n"                                                                                             \
    "    if (q < 0.0) return (1.0 - clamp(abs(q / tailsize), 0.0, 1.0)) * pst + 1.0;\n"              \
    "    if (q < 0.05) return (1.0 - clamp(20.0 * abs(q), 0.0, 1.0)) * pst + 1.0;\n"                 \
    "    return -1.0;\n"                                                                              \
    "}\n"                                                                                             \
    "float line_distance(vec2 p, vec2 a, vec2 b)\n"                                                   \
    "{\n"                                                                                             \
    "    vec2 pa = p - a;\n"                                                                          \
    "    vec2 ba = b - a;\n"                                                                          \
    "    float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1.0e-30), 0.0, 1.0);\n"                      \
    "    return len(pa - ba * h);\n"                                                                  \
    "}\n"                                                                                             \
    "vec4 segment_colour(bool timed)\n"                                                               \
    "{\n"                                                                                             \
    "    vec2 f = vec2(pixelPos.x, iResolution.y - pixelPos.y);\n"                                    \
    "    vec2 p = 4.0 * f / iResolution.y;\n"                                                         \
    "    float px = 4.0 / iResolution.y;\n"                                                           \
    "    float prop = iResolution.x / iResolution.y;\n"                                               \
    "    vec2 p0 = 4.0 * P1;\n"                                                                       \
    "    vec2 p3 = 4.0 * P2;\n"                                                                       \
    "    vec2 p1 = mix(p0, p3, PC);\n"                                                                \
    "    p0.x *= prop;\n"                                                                             \
    "    p1.x *= prop;\n"                                                                             \
    "    p3.x *= prop;\n"                                                                             \
    "    float pst = pencilsizetime * iResolution.y * 0.001;\n"                                       \
    "    float size;\n"                                                                               \
    "    if (p3.y > p0.y)\n"                                                                          \
    "    {\n"                                                                                         \
    "        float y0 = p0.y;\n"                                                                      \
    "        p0.y = p3.y;\n"                                                                          \
    "        p3.y = y0;\n"                                                                            \
    "        p1.x = p0.x + (p3.x - p1.x);\n"                                                          \
    "        p.x = p3.x + p0.x - p.x;\n"                                                              \
    "        float invert = 4.0 * prop - p3.x;\n"                                                     \
    "        size = tail_size(-(p.x - p0.x + invert - (1.0 - time01) * 4.0 * prop), pst);\n"         \
    "        if (size < 0.0) size = tail_size(-(p.x + 4.0 * prop - p0.x + invert - (1.0 - time01) * 4.0 * prop), pst);\n" \
    "        if (size < 0.0) size = 1.0;\n"                                                           \
    "    }\n"                                                                                         \
    "    else\n"                                                                                      \
    "    {\n"                                                                                         \
    "        size = tail_size(p.x - time01 * 4.0 * prop, pst);\n"                                    \
    "        if (size < 0.0) size = tail_size(p.x - 4.0 * prop - time01 * 4.0 * prop, pst);\n"       \
    "        if (size < 0.0) size = 1.0;\n"                                                           \
    "    }\n"                                                                                         \
    "    float curve = 1.0;\n"                                                                        \
    "    float under = 1.0;\n"                                                                        \
    "    if (p.x >= p0.x - 0.1 && p.x <= p3.x + 0.1)\n"                                               \
    "    {\n"                                                                                         \
    "        int k = int(len(p3 - p0) + 20.0);\n"                                                     \
    "        vec2 a = p0;\n"                                                                          \
    "        for (int i = 1; i < k; ++i)\n"                                                           \
    "        {\n"                                                                                     \
    "            float t = float(i) / float(k - 1);\n"                                                \
    "            float s = 1.0 - t;\n"                                                                \
    "            vec2 b = p0 * s * s * s + 3.0 * p1 * s * t + p3 * t * t * t;\n"                      \
    "            vec2 ba = b - a;\n"                                                                  \
    "            float h = clamp(dot(p - a, ba) / max(dot(ba, ba), 1.0e-30), 0.0, 1.0);\n"            \
    "            vec2 l = p - a - ba * h;\n"                                                          \
    "            curve = min(curve, len(l));\n"                                                       \
    "            bool level = abs(a.y - b.y) < 0.000001;\n"                                           \
    "            if ((level && p.y < a.y) || (l.y <= 0.0 && l.x * l.y > 1.0e-22)) under = 0.0;\n"    \
    "            a = b;\n"                                                                            \
    "        }\n"                                                                                     \
    "        if (p.x < p0.x) under = 1.0;\n"                                                          \
    "    }\n"                                                                                         \
    "    vec4 col = vec4(0.0);\n"                                                                     \
    "    bool filled = under == 0.0 && (! timed || f.x / iResolution.x <= time01);\n"                 \
    "    if (filled)\n"                                                                               \
    "        col = vec4(colorUnder.rgb, colorUnder.a * mix(gradient2, gradient1, (pixelPos.y - gradientadd) * gradientmult));\n" \
    "    if (cage > 0.0)\n"                                                                           \
    "    {\n"                                                                                         \
    "        float c1 = line_distance(p, p0, p1);\n"                                                  \
    "        float c2 = line_distance(p, p1, p3);\n"                                                  \
    "        col = mix(col, vec4(1.0), cage * 0.35 * (1.0 - smoothstep(0.003, 0.003 + px, c1)));\n"  \
    "        col = mix(col, vec4(1.0), cage * 0.35 * (1.0 - smoothstep(0.003, 0.003 + px, c2)));\n"  \
    "    }\n"                                                                                         \
    "    float thickness = timed ? clamp(0.6 * size, 0.0, 1.0) : clamp(10.6 * size, 0.0, 1.0);\n"   \
    "    col = mix(col, vec4(LineColor, linealpha * thickness), 1.0 - smoothstep(0.003, 0.003 + 1.5 * px * size, curve));\n" \
    "    return col;\n"                                                                               \
    "}\n"

// In this untimed variant the fill spans the whole segment. Line alpha is min(10.6 * size, 1),
// which is 1 because size never falls below 1, so only the width, 1.5 * size pixels, swells near
// time01. size rises linearly to 1 + pst over tailsize units behind the time position and falls
// back within 0.05 units ahead of it; the second tail_size call, shifted by one view width,
// carries the swell across the right edge. The fill alpha runs from gradient2 to gradient1 as
// (pixelPos.y - gradientadd) * gradientmult goes from 0 to 1.
constexpr const char* kEditSegmentSource = ONDRIX_GLSL_SEGMENT R"(
void main()
{
    gl_FragColor = segment_colour(false);
}
)";

// The same with the fill only left of the time position.
constexpr const char* kEditSegmentTimeSource = ONDRIX_GLSL_SEGMENT R"(
uniform vec4 color_Out;
void main()
{
    vec4 unused = color_Out;
    gl_FragColor = segment_colour(true);
}
)";

// Each channel is 0.5 + 0.5 cos(...), so it stays in 0..1. Green and blue are phased 2 and 4
// radians after red; red and blue vary with x and green with y, and shift moves all three along
// the cycle.
#define ONDRIX_GLSL_PALETTE                                                                    \
    "vec3 palette(vec2 uv, float shift)\n"                                                     \
    "{\n"                                                                                      \
    "    return 0.5 + 0.5 * cos(shift + vec3(uv.x, uv.y, uv.x) + vec3(0.0, 2.0, 4.0));\n"      \
    "}\n"

// Signed distance to a box of half_size centred on the origin with corners of radius r: negative
// inside and 0 on the edge. For half_size (10, 5), r 2 and c (12, 0), max((4, -3), 0) = (4, 0),
// whose length 4 minus 2 gives 2 pixels outside the right edge.
#define ONDRIX_GLSL_ROUNDED_BOX                                                                \
    "float rounded_box(vec2 c, vec2 half_size, float r)\n"                                     \
    "{\n"                                                                                      \
    "    return len(max(abs(c) - half_size + r, 0.0)) - r;\n"                                  \
    "}\n"

// A rounded box in the cosine palette, whitened towards color.
constexpr const char* kEditRainbowBoxSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform vec2 size;
uniform float rectAlpha;
uniform float edgeSoftness;
uniform float radius;
uniform vec3 color;
uniform float gradientcolor;
uniform float whiteness;
)" ONDRIX_GLSL_LEN ONDRIX_GLSL_PALETTE ONDRIX_GLSL_ROUNDED_BOX R"(
void main()
{
    vec3 wash = mix(palette(pixelPos / iResolution, gradientcolor), color, whiteness);
    float d = rounded_box(pixelPos - location - size / 2.0, size / 2.0, radius);
    float inside = 1.0 - smoothstep(0.0, 2.0 * edgeSoftness + 0.0001, d);
    gl_FragColor = mix(vec4(0.0, 0.0, 0.0, rectAlpha), vec4(wash, 1.0), inside);
}
)";

// A cosine-palette colour wash.
constexpr const char* kEditRainbowSource = R"(
uniform vec2 iResolution;
uniform float rectAlpha;
uniform vec3 color;
uniform float gradientcolor;
)" ONDRIX_GLSL_PALETTE R"(
void main()
{
    gl_FragColor = vec4(palette(pixelPos / iResolution, gradientcolor), rectAlpha);
}
)";

// The frame of a rounded box: the product of the outer and the inner box's distances.
constexpr const char* kEditFrameBoxSource = R"(
uniform vec2 location;
uniform vec2 size;
uniform float rectAlpha;
uniform float edgeSoftness;
uniform float radius;
uniform float thickness;
uniform vec3 color;
)" ONDRIX_GLSL_LEN ONDRIX_GLSL_ROUNDED_BOX R"(
void main()
{
    vec2 inset = thickness * vec2(1.0, size.x / size.y);
    float outer = rounded_box(pixelPos - location - size / 2.0, size / 2.0, radius);
    float inner = rounded_box(pixelPos - location - size / 2.0, size / 2.0 - inset, radius);
    float w = 1.0 - smoothstep(0.0, 2.0 * edgeSoftness + 0.0001, outer * inner);
    gl_FragColor = vec4(color, rectAlpha * w);
}
)";

// Point lights work in units of the view height; location in 0..1, y down.
#define ONDRIX_GLSL_LIGHT_DISTANCE                                                             \
    "float light_distance()\n"                                                                 \
    "{\n"                                                                                      \
    "    vec2 uv = pixelPos / iResolution.y;\n"                                                \
    "    vec2 centre = vec2(location.x * iResolution.x / iResolution.y, location.y);\n"        \
    "    return len(uv - centre);\n"                                                           \
    "}\n"

// A white point light with a ring when sel is above 0.
constexpr const char* kPointLightSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform float sel;
uniform float alpha;
)" ONDRIX_GLSL_LEN ONDRIX_GLSL_LIGHT_DISTANCE R"(
void main()
{
    float d = light_distance();
    float c = 23.0 * d - 0.1;
    float i = 1.0 / (10000.0 * c * c * c * c);
    if (sel > 0.0)
    {
        float r = abs(15.1 * d - 0.22 * sel);
        i += 1.0 / (80.0 * r) - 0.8 * r;
    }
    gl_FragColor = vec4(1.0, 1.0, 1.0, alpha * clamp(i, 0.0, 1.0));
}
)";

// Has the same core radius as kPointLight, but intensity falls only with the square of the
// distance term. With sel above 0 it adds a halo that also falls with the square, peaking at the
// same ring radius.
constexpr const char* kPointLightSoftSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform float selalpha;
uniform float sel;
)" ONDRIX_GLSL_LEN ONDRIX_GLSL_LIGHT_DISTANCE R"(
void main()
{
    float d = light_distance();
    float c = 23.0 * d - 0.1;
    float i = 1.0 / (100.0 * c * c);
    if (sel > 0.0)
    {
        float r = 15.1 * d - 0.22 * sel;
        i += 1.0 / (8000.0 * r * r);
    }
    gl_FragColor = vec4(1.0, 1.0, 1.0, selalpha * clamp(i, 0.0, 1.0));
}
)";

// A point light that flickers with a hash of the pixel moved by time.
constexpr const char* kSparkleSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform float selalpha;
uniform float time;
uniform float sel;
)" ONDRIX_GLSL_LEN ONDRIX_GLSL_LIGHT_DISTANCE R"(
void main()
{
    vec2 q = pixelPos + vec2(time, time);
    vec3 v = fract(vec3(q.x, q.y, q.x) * 0.1031);
    v += dot(v, vec3(v.y, v.z, v.x) + 33.33);
    float h = fract((v.x + v.y) * v.z);
    float d = light_distance();
    float i = 1.0 / ((10.0 + 3.1 * h) * abs(23.0 * d - 0.1));
    if (sel > 0.0)
    {
        float r = 15.1 * d - 0.22 * sel;
        i += 1.0 / (8000.0 * r * r * r * r);
    }
    gl_FragColor = vec4(1.0, 1.0, 1.0, selalpha * clamp(i, 0.0, 1.0));
}
)";

// A pinkish ring of radius sel.
constexpr const char* kRingSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform float sel;
uniform float alpha;
)" ONDRIX_GLSL_LEN ONDRIX_GLSL_LIGHT_DISTANCE R"(
void main()
{
    float r = abs(15.1 * light_distance() - 0.22 * sel);
    float i = 1.0 / (80.0 * r) - 0.8 * r;
    gl_FragColor = vec4(0.8, 0.6, 0.6, 0.8 * alpha * clamp(i, 0.0, 1.0));
}
)";

// A soft line through location (y upwards) at angle rad: 0 vertical, pi/2 horizontal.
constexpr const char* kLineAngleSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform vec3 color;
uniform float rad;
uniform float linealpha;
uniform float linewidth;
void main()
{
    vec2 uv = (pixelPos - 0.5 * iResolution) / iResolution.y;
    uv.x += (0.5 - location.x) * iResolution.x / iResolution.y;
    uv.y += location.y - 0.5;
    float v = cos(rad) * uv.x + sin(rad) * uv.y;
    float a = clamp(smoothstep(0.0, linewidth / iResolution.y, abs(v)), 0.0, 1.0);
    gl_FragColor = mix(vec4(color, linealpha), vec4(0.0), a);
}
)";

// The start marker: an outline triangle pointing right at the top of the
// view, glowing orange, or blue for a negative phase offset.
constexpr const char* kStartMarkerSource = R"(
uniform vec2 iResolution;
uniform float location;
uniform float glow;
uniform float alpha;
uniform float is_negative_blue;
)" ONDRIX_GLSL_LEN R"(
float side_distance(vec2 p, vec2 a, vec2 b)
{
    vec2 ba = b - a;
    float h = dot(p - a, ba) / dot(ba, ba);
    return h >= 0.0 && h <= 1.0 ? len(p - a - ba * h) : 1.0;
}
void main()
{
    float s = 1.0 / 76.0;
    vec2 uv = (pixelPos - 0.5 * iResolution) / iResolution.y;
    uv.x += (0.5 - location - 0.35 * s) * iResolution.x / iResolution.y;
    uv.y += 0.48;
    vec2 a = s * vec2(-0.5, -0.866);
    vec2 b = s * vec2(1.0, 0.0);
    vec2 c = s * vec2(-0.5, 0.866);
    float m = min(side_distance(uv, a, b), side_distance(uv, b, c));
    m = min(m, abs(uv.x - a.x));
    if (m > 0.005) m = 1.0;
    m = clamp(m, 0.0, 1.0);
    float g = 1.5 * exp2(-500.0 * m * glow);
    vec3 colour = is_negative_blue > 0.5 ? vec3(0.0, 0.667 * g, g) : vec3(g, 0.667 * g, 0.0);
    gl_FragColor = mix(vec4(colour, alpha), vec4(0.0), m);
}
)";

// The array is initialised by position, so each entry must sit at its enumerator's index. With
// fewer initialisers than kCount, the remaining slots would be null pointers.
constexpr const char* kSources[kCount] = {
    kEditGridSource,     shared_programs::kLineH, kEditCrossSource,       kEditNotchesSource,
    kEditSegmentSource,  kEditSegmentTimeSource,  kEditRainbowBoxSource,  shared_programs::kRoundedBox,
    kEditRainbowSource,  shared_programs::kFill,  kEditFrameBoxSource,    kPointLightSource,
    kPointLightSoftSource, kSparkleSource,        kRingSource,            kLineAngleSource,
    shared_programs::kLineV, kStartMarkerSource,
};
}
