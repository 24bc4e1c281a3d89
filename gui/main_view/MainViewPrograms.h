#pragma once

// The front panel's fragment programs, in the order the view creates them.
// GLSL in the subset that compiles as 1.10 and as 1.50 (see SharedPrograms.h).

#include "gui/SharedPrograms.h"

namespace main_view_programs
{
enum Program : int
{
    kCircle,
    kStar,
    kGrid,
    kCurve,
    kCurveTime,
    kPanelBox,
    kRoundedBox,
    kFill,
    kLcd,
    kNoiseLayer,
    kScrew,
    kBackground,
    kPlateFrame,
    kLineV,
    kLineH,
    kVignette,
    kCount
};

// "Hash without sine": white noise from a pixel position.
#define ONDRIX_GLSL_HASH                                          \
    "float hash12(vec2 p)\n"                                      \
    "{\n"                                                         \
    "    vec3 q = fract(vec3(p.x, p.y, p.x) * 0.1031);\n"         \
    "    q += dot(q, q.yzx + 33.33);\n"                           \
    "    return fract((q.x + q.y) * q.z);\n"                      \
    "}\n"

// smoothstep that also falls when e0 > e1 (GLSL leaves that case undefined).
#define ONDRIX_GLSL_STEP_BETWEEN                                  \
    "float step_between(float e0, float e1, float x)\n"           \
    "{\n"                                                         \
    "    float t = clamp((x - e0) / (e1 - e0), 0.0, 1.0);\n"      \
    "    return t * t * (3.0 - 2.0 * t);\n"                       \
    "}\n"

// A filled disc with a soft edge; location in fractions, ray and aa in units of H.
constexpr const char* kCircleSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform float ray;
uniform float aa;
uniform vec4 color;
)" ONDRIX_GLSL_LEN R"(
void main()
{
    vec2 uv = pixelPos / iResolution - location;
    uv.x *= iResolution.x / iResolution.y;
    float d = len(uv);
    float c = clamp((ray - d) / aa, 0.0, 1.0);
    c = c * c * (3.0 - 2.0 * c);
    gl_FragColor = vec4(color.rgb, color.a * c);
}
)";

// The outline of a five-pointed star.
constexpr const char* kStarSource = R"(
uniform vec2 iResolution;
uniform float centerx;
uniform float centery;
uniform float xyres;
uniform float size;
uniform float inside;
uniform float angle;
uniform vec3 starcolor;
uniform float alpha;
float star(vec2 p)
{
    vec2 k1 = vec2(0.809017, -0.58779);
    vec2 k2 = vec2(-0.809017, -0.58779);
    vec2 k3 = vec2(0.951057, 0.309017);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    return dot(vec2(abs(p.x) - 0.3, p.y), k3);
}
void main()
{
    float px = 2.0 / iResolution.y;
    vec2 q = (2.0 * pixelPos - iResolution) / iResolution.y;
    q.x -= (centerx - 0.5) * 2.0 * xyres;
    q.y -= (centery - 0.5) * 2.0;
    float c = cos(angle);
    float s = sin(angle);
    q = vec2(c * q.x - s * q.y, s * q.x + c * q.y) / size;
    float al = 1.0 - smoothstep(inside, inside + 2.0 * px / size, abs(star(q)));
    gl_FragColor = vec4(starcolor * al, al * alpha);
}
)";

// The background of a shape display: grid lines over a darkening gradient,
// opaque. iResolution and ustart are the drawn rectangle's size and corner.
constexpr const char* kGridSource = R"(
uniform vec2 iResolution;
uniform vec2 ustart;
uniform vec3 backcolor;
uniform vec3 gridcolor;
uniform vec2 gridXY;
uniform float gridalpha;
uniform float gradientbottom;
void main()
{
    vec2 U = pixelPos - ustart - 0.5;
    float shade = gradientbottom * clamp(U.y / iResolution.y, 0.0, 1.0);
    vec2 cell = (iResolution - 1.0) / gridXY;
    float g = 1.0 - min(abs(mod(U.x + 1.0, cell.x) - 1.0), abs(mod(U.y + 1.0, cell.y) - 1.0));
    g = clamp(g * gridalpha, 0.0, 1.0);
    gl_FragColor = vec4(mix(mix(backcolor, vec3(0.0), shade), gridcolor, g), 1.0);
}
)";

// One segment of a shape and the fill under it, the segment a cubic whose
// inner controls both sit at p1. Work space: y up, 4 units per view height.
// A rising segment is mirrored so that every segment is drawn falling. Each
// program defines line_thickness (at the pixel's unmirrored x), fills and
// kLineAlpha before this body.
#define ONDRIX_GLSL_CURVE_UNIFORMS                                                         \
    "uniform vec2 iResolution;\n"                                                          \
    "uniform vec2 P1;\n"                                                                   \
    "uniform vec2 P2;\n"                                                                   \
    "uniform vec2 PC;\n"                                                                   \
    "uniform vec3 LineColor;\n"                                                            \
    "uniform float linealpha;\n"                                                           \
    "uniform vec4 colorUnder;\n"                                                           \
    "uniform float gradient1;\n"                                                           \
    "uniform float gradient2;\n"                                                           \
    "uniform float gradientmult;\n"                                                        \
    "uniform float gradientadd;\n" ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN

#define ONDRIX_GLSL_CURVE_MAIN                                                             \
    "void main()\n"                                                                        \
    "{\n"                                                                                  \
    "    float H = iResolution.y;\n"                                                       \
    "    float prop = iResolution.x / H;\n"                                                \
    "    vec2 p = 4.0 * vec2(pixelPos.x, H - pixelPos.y) / H;\n"                           \
    "    float px = 4.0 / H;\n"                                                            \
    "    vec2 p0 = 4.0 * P1;\n"                                                            \
    "    vec2 p3 = 4.0 * P2;\n"                                                            \
    "    vec2 p1 = vec2(mix(p0.x, p3.x, PC.x), mix(p0.y, p3.y, PC.y));\n"                  \
    "    p0.x *= prop;\n"                                                                  \
    "    p1.x *= prop;\n"                                                                  \
    "    p3.x *= prop;\n"                                                                  \
    "    float thick = line_thickness(p.x, prop);\n"                                       \
    "    vec4 under = colorUnder;\n"                                                       \
    "    under.a *= mix(gradient2, gradient1, (pixelPos.y - gradientadd) * gradientmult);\n" \
    "    if (p3.y > p0.y)\n"                                                               \
    "    {\n"                                                                              \
    "        float dx = p3.x - p1.x;\n"                                                    \
    "        float y0 = p0.y;\n"                                                           \
    "        p0.y = p3.y;\n"                                                               \
    "        p3.y = y0;\n"                                                                 \
    "        p1.x = p0.x + dx;\n"                                                          \
    "        p.x = p3.x + p0.x - p.x;\n"                                                   \
    "    }\n"                                                                              \
    "    float curve = 1.0;\n"                                                             \
    "    float below = 1.0;\n"                                                             \
    "    if (p.x >= p0.x - 0.1 && p.x <= p3.x + 0.1)\n"                                    \
    "    {\n"                                                                              \
    "        int n = int(len(p3 - p0) + 20.0);\n"                                          \
    "        vec2 a = p0;\n"                                                               \
    "        for (int i = 1; i < 4096; ++i)\n"                                             \
    "        {\n"                                                                          \
    "            if (i >= n)\n"                                                            \
    "                break;\n"                                                             \
    "            float t = float(i) / float(n - 1);\n"                                     \
    "            float s = 1.0 - t;\n"                                                     \
    "            vec2 b = p0 * s * s * s + p1 * 3.0 * s * t + p3 * t * t * t;\n"           \
    "            vec2 pa = p - a;\n"                                                       \
    "            vec2 ba = b - a;\n"                                                       \
    "            float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1.0e-30), 0.0, 1.0);\n"    \
    "            vec2 l = pa - ba * h;\n"                                                  \
    "            curve = min(curve, len(l));\n"                                            \
    "            if ((abs(a.y - b.y) < 0.000001 && p.y < a.y) || (l.y <= 0.0 && l.y * l.x > 1.0e-22))\n" \
    "                below = 0.0;\n"                                                       \
    "            a = b;\n"                                                                 \
    "        }\n"                                                                          \
    "        if (p.x < p0.x)\n"                                                            \
    "            below = 1.0;\n"                                                           \
    "    }\n"                                                                              \
    "    if (! fills())\n"                                                                 \
    "        below = 1.0;\n"                                                               \
    "    vec4 colour = mix(vec4(0.0), under, 1.0 - below);\n"                              \
    "    vec4 line = vec4(LineColor, linealpha * clamp(thick * kLineAlpha, 0.0, 1.0));\n"  \
    "    gl_FragColor = mix(colour, line, 1.0 - step_between(0.003, 0.003 + px * 1.5 * thick, curve));\n" \
    "}\n"

// A segment of a morph-mix display, its line as thick as psize says.
constexpr const char* kCurveSource = ONDRIX_GLSL_CURVE_UNIFORMS
    "uniform float psize;\n"
    "const float kLineAlpha = 10.6;\n"
    "float line_thickness(float x, float prop)\n"
    "{\n"
    "    return psize;\n"
    "}\n"
    "bool fills()\n"
    "{\n"
    "    return true;\n"
    "}\n" ONDRIX_GLSL_CURVE_MAIN;

// A segment of a curve-following display: the fill stops at the play
// position time01 and the line thickens round it like a pencil tip, with a
// tail behind it (wrapping round the view's left edge) and a short lead.
constexpr const char* kCurveTimeSource = ONDRIX_GLSL_CURVE_UNIFORMS
    "uniform float time01;\n"
    "uniform float pencilsizetime;\n"
    "uniform float tailsize;\n"
    "uniform vec4 color_Out;\n"
    "const float kLineAlpha = 0.6;\n"
    "float pencil(float u, float pst)\n"
    "{\n"
    "    if (u < 0.0)\n"
    "        return (1.0 - clamp(abs(u / tailsize), 0.0, 1.0)) * pst + 1.0;\n"
    "    if (u < 0.05)\n"
    "        return (1.0 - clamp(abs(u) * 20.0, 0.0, 1.0)) * pst + 1.0;\n"
    "    return -1.0;\n"
    "}\n"
    "float line_thickness(float x, float prop)\n"
    "{\n"
    "    float pst = pencilsizetime * iResolution.y * 0.001;\n"
    "    float u = x - time01 * 4.0 * prop;\n"
    "    float t = pencil(u, pst);\n"
    "    if (t < 0.0)\n"
    "        t = pencil(u - 4.0 * prop, pst);\n"
    "    return t < 0.0 ? 1.0 : t;\n"
    "}\n"
    "bool fills()\n"
    "{\n"
    "    return pixelPos.x / iResolution.x <= time01;\n"
    "}\n" ONDRIX_GLSL_CURVE_MAIN;

// A soft-edged rounded box with noise, emboss, vignette and vertical
// gradients. The view creates it with the others but draws nothing with it.
constexpr const char* kPanelBoxSource = "uniform vec2 iResolution;\n"
                                        "uniform vec2 location;\n"
                                        "uniform vec2 size;\n"
                                        "uniform float rectAlpha;\n"
                                        "uniform float edgeSoftness;\n"
                                        "uniform float edgeAlpha;\n"
                                        "uniform float radius;\n"
                                        "uniform vec3 color;\n"
                                        "uniform vec3 edgecolor;\n"
                                        "uniform vec3 gradientcolor;\n"
                                        "uniform float whitenoise;\n"
                                        "uniform float edgegradient;\n"
                                        "uniform float vignette;\n"
                                        "uniform float vignetteAlpha;\n"
                                        "uniform float timefornoise;\n"
                                        "uniform float gradbot;\n"
                                        "uniform float gradup;\n" ONDRIX_GLSL_HASH ONDRIX_GLSL_LEN
                                        "void main()\n"
                                        "{\n"
                                        "    vec2 half_size = size / 2.0;\n"
                                        "    vec2 c = pixelPos - location - half_size;\n"
                                        "    float d = len(max(abs(c) - half_size + radius, 0.0)) - radius;\n"
                                        "    float inside = 1.0 - clamp(d / max(edgeSoftness, 1.0) + 1.0, 0.0, 1.0);\n"
                                        "    float edge = clamp(1.0 - abs(d) / max(edgeSoftness, 1.0), 0.0, 1.0);\n"
                                        "    float y = clamp((pixelPos.y - location.y) / max(size.y, 1.0), 0.0, 1.0);\n"
                                        "    vec3 body = mix(color, gradientcolor, mix(gradup, gradbot, y));\n"
                                        "    body += (hash12(pixelPos + 100.0 * fract(timefornoise)) - 0.5) * whitenoise;\n"
                                        "    vec2 r = c / max(half_size, vec2(1.0));\n"
                                        "    float m = max(abs(r.x), abs(r.y));\n"
                                        "    body *= 1.0 - vignette * pow(m, 1.0 + vignetteAlpha * 8.0);\n"
                                        "    vec3 rim = mix(edgecolor, body, edgegradient * y);\n"
                                        "    vec3 colour = mix(body, rim, edge * edgeAlpha);\n"
                                        "    gl_FragColor = vec4(colour, max(inside * rectAlpha, edge * edgeAlpha));\n"
                                        "}\n";

// An LCD pixel grid: dark lines every k pixels.
constexpr const char* kLcdSource = R"(
uniform float rparam1;
uniform float rparam2;
uniform vec2 iResolution;
void main()
{
    float k = 2.0 + floor(rparam2 * 5.0);
    if (int(mod(pixelPos.y, k)) == 0 || int(mod(pixelPos.x, k)) == 0)
        gl_FragColor = vec4(0.00001, 0.00001, 0.00001, rparam1);
    else
        gl_FragColor = vec4(1.0, 1.0, 1.0, 0.0);
}
)";

// A tinted noise layer over the whole view.
constexpr const char* kNoiseLayerSource = "uniform vec4 backcolor;\n"
                                          "uniform float rparam1;\n"
                                          "uniform float rparam2;\n"
                                          "uniform float rparam3;\n"
                                          "uniform float rparam4;\n"
                                          "uniform float Time;\n"
                                          "uniform vec2 iResolution;\n" ONDRIX_GLSL_HASH
                                          "void main()\n"
                                          "{\n"
                                          "    vec3 c = backcolor.rgb * rparam4\n"
                                          "             + (hash12(pixelPos + 100.0 * fract(Time)) - 0.5) * rparam2;\n"
                                          "    gl_FragColor = vec4(c, rparam3);\n"
                                          "}\n";

// A screw head: a ring with a slot or a cross, and a shine inside.
constexpr const char* kScrewSource =
    "uniform vec2 iResolution;\n"
    "uniform vec2 location;\n"
    "uniform float size;\n"
    "uniform float screw1;\n"
    "uniform float screw2;\n"
    "uniform float thick;\n"
    "uniform float aa2;\n"
    "uniform float rad;\n"
    "uniform vec4 screwcolor;\n"
    "uniform vec4 screwinside;\n"
    "uniform vec4 screwshine;\n" ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN
    "float segment(vec2 p, vec2 a, vec2 b)\n"
    "{\n"
    "    vec2 pa = p - a;\n"
    "    vec2 ba = b - a;\n"
    "    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);\n"
    "    return len(pa - ba * h);\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    float H = iResolution.y;\n"
    "    vec2 flat_uv = pixelPos / H - vec2(location.x * iResolution.x / H, location.y);\n"
    "    float c = cos(-rad);\n"
    "    float s = sin(-rad);\n"
    "    vec2 uv = vec2(c * flat_uv.x - s * flat_uv.y, s * flat_uv.x + c * flat_uv.y);\n"
    "    float d1 = 0.19 * H / size;\n"
    "    float r = len(uv) * d1 - 0.22;\n"
    "    bool inside = r < 0.0 && screwinside.a > 0.0;\n"
    "    float L = clamp(1.0 / (12.0 * size * abs(r)), 0.0, 1.0);\n"
    "    if (L < 0.3)\n"
    "        L = L * L * L * L;\n"
    "    float h1 = 0.002 * size * screw1;\n"
    "    float h2 = 0.002 * size * screw2;\n"
    "    L = mix(L, 1.0, 4.0 * step_between(thick, thick - aa2, segment(uv, vec2(0.0, -h1), vec2(0.0, h1))));\n"
    "    L = mix(L, 1.0, 4.0 * step_between(thick, thick - aa2, segment(uv, vec2(-h2, 0.0), vec2(h2, 0.0))));\n"
    "    vec4 colour = vec4(screwcolor.rgb, screwcolor.a * L);\n"
    "    if (inside)\n"
    "    {\n"
    "        vec4 fill = screwinside;\n"
    "        if (screwshine.a > 0.0)\n"
    "        {\n"
    "            float sh = step_between(0.081, 0.0, pow(len(flat_uv - vec2(0.0, -2.4 / H)) + 0.001, 0.69));\n"
    "            fill = mix(screwinside, screwshine, sh * screwshine.a);\n"
    "        }\n"
    "        colour = mix(colour, fill, 1.0 - colour.a);\n"
    "    }\n"
    "    gl_FragColor = colour;\n"
    "}\n";

// The view's background: noise over a colour, under a vignette; opaque.
constexpr const char* kBackgroundSource = "uniform vec3 backcolor;\n"
                                          "uniform float rparam1;\n"
                                          "uniform float rparam2;\n"
                                          "uniform float rparam3;\n"
                                          "uniform float rparam4;\n"
                                          "uniform vec2 iResolution;\n" ONDRIX_GLSL_HASH
                                          "void main()\n"
                                          "{\n"
                                          "    vec3 c = clamp(backcolor * rparam1\n"
                                          "                   + (hash12(pixelPos + rparam2) - 0.5) * rparam2, 0.0, 1.0);\n"
                                          "    vec2 s = 2.0 * pixelPos / iResolution - 1.0;\n"
                                          "    float v = 0.5 - dot(s * 0.25, s * rparam4);\n"
                                          "    c *= mix(1.0, v, rparam3);\n"
                                          "    gl_FragColor = vec4(c, 1.0);\n"
                                          "}\n";

// The rounded frame of a plate, or with thickness 0 its flat interior.
constexpr const char* kPlateFrameSource =
    "uniform vec2 iResolution;\n"
    "uniform vec2 xypos;\n"
    "uniform float zoomx;\n"
    "uniform float zoomy;\n"
    "uniform float round;\n"
    "uniform float expand;\n"
    "uniform float thickness;\n"
    "uniform vec4 outercolor;\n"
    "uniform vec4 backglowcolor;\n" ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN
    "float box(vec2 p, vec2 b)\n"
    "{\n"
    "    vec2 d = abs(p) - b;\n"
    "    return min(max(d.x, d.y), 0.0) + len(max(d, 0.0));\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    if (thickness <= 0.001)\n"
    "    {\n"
    "        gl_FragColor = mix(vec4(0.0), backglowcolor, backglowcolor.a);\n"
    "        return;\n"
    "    }\n"
    "    vec2 uv = pixelPos / iResolution.y - xypos;\n"
    "    float nr = round * (1.0 + expand * 10.0);\n"
    "    float a = box(uv, vec2(zoomx - nr + expand, zoomy - nr + expand)) - nr;\n"
    "    float plate = a < 0.01 ? backglowcolor.a : 0.0;\n"
    "    float o = step_between(thickness, thickness - 0.01, 2.0 * abs(a - thickness));\n"
    "    gl_FragColor = mix(mix(vec4(0.0), backglowcolor, o + plate), outercolor, o);\n"
    "}\n";

// A rectangular black vignette, darkest on the rectangle's border.
constexpr const char* kVignetteSource = R"(
uniform vec2 location;
uniform vec2 size;
uniform float vignette;
uniform float vignetteAlpha;
uniform vec2 iResolution;
void main()
{
    vec2 r = -1.0 + 2.0 * (pixelPos - location) / size;
    float m = max(abs(r.x), abs(r.y));
    float alpha = 1.0 - mix(1.0, 0.15 + 0.85 * (1.0 - exp(-(1.0 - m) * (vignetteAlpha + 0.01) * 30.0)), vignette);
    gl_FragColor = vec4(0.0, 0.0, 0.0, alpha);
}
)";

#undef ONDRIX_GLSL_HASH
#undef ONDRIX_GLSL_STEP_BETWEEN
#undef ONDRIX_GLSL_CURVE_UNIFORMS
#undef ONDRIX_GLSL_CURVE_MAIN

// Sources by Program, in creation order.
constexpr const char* kSources[kCount] = {
    kCircleSource,
    kStarSource,
    kGridSource,
    kCurveSource,
    kCurveTimeSource,
    kPanelBoxSource,
    shared_programs::kRoundedBox,
    shared_programs::kFill,
    kLcdSource,
    kNoiseLayerSource,
    kScrewSource,
    kBackgroundSource,
    kPlateFrameSource,
    shared_programs::kLineV,
    shared_programs::kLineH,
    kVignetteSource,
};
}
