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

// Sources by Program, in creation order.
constexpr const char* kSources[kCount] = {
    kCircleSource,
    kStarSource,
    kGridSource,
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
