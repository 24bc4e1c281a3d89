/*
 * Builds the front panel's GLSL fragment sources as compile-time C strings, each a raw string
 * literal or a chain of literals joined with small snippets defined here as macros: a noise hash,
 * a smoothstep that accepts reversed edges, segment and box distances, the knob coordinate frame,
 * the curve body and the note window. len comes in through ONDRIX_GLSL_LEN from SharedPrograms.h.
 * Every snippet macro is undefined before kSources, so none of them reaches files that include
 * this header. Program names a slot in kSources. The six knob programs share knob_uv, so ticks,
 * cap, shadow, body, light and pointer line up on the same centre and zoom.
 */
#pragma once

// The front panel's fragment programs, in the order the view creates them.
// GLSL in the subset that compiles as 1.10 and as 1.50 (see SharedPrograms.h).

#include "gui/gl/SharedPrograms.h"

namespace main_view_programs
{
// Indexes kSources by position, so each enumerator must sit at the same place as its source in the
// initializer list; otherwise a program would be built from another's source. kCount, kept last,
// is both the number of programs and the array's size. If the list were shorter than kCount, the
// remaining entries would be null pointers, because missing aggregate initializers are
// zero-filled. Adding a program means inserting its enumerator and its source at the same
// position, before kCount.
enum Program : int
{
    // Disc: uv is measured in view heights from location after x is scaled by the aspect ratio, so
    // the disc stays round at any view size. Alpha rises along a smoothstep from 0 at d = ray to 1
    // at d = ray - aa. For ray 0.1 and aa 0.01, a pixel at 0.095 gets c = 0.5, which stays 0.5
    // after the smoothstep, so alpha is 0.5 times color.a.
    kCircle,
    // Star outline: q spans -1 to 1 vertically, and the centre fractions are moved by xyres on x
    // before q is rotated by angle and divided by size. Pixels with abs(star(q)) below inside are
    // opaque, fading to 0 over two pixels (2 * px / size), so inside sets the outline's half
    // thickness in scaled units. The rgb is already multiplied by al, while only the alpha is
    // further scaled by the alpha uniform.
    kStar,
    // Grid: U is the pixel centre's offset from ustart, and the cell size is (iResolution - 1) /
    // gridXY. g is 1 where U on either axis lies on a multiple of the cell and falls to 0 one
    // pixel to either side. For a 101-pixel width and gridXY.x = 4, cells are 25 pixels wide and
    // lines fall at U.x = 0, 25, 50, 75 and 100. gridalpha scales g before the clamp. shade pulls
    // backcolor towards black by up to gradientbottom as U.y grows across the rectangle.
    kGrid,
    // Morph-mix segment: the thickness is psize everywhere. With kLineAlpha 10.6, the line alpha
    // (linealpha times clamp(psize * 10.6)) is already full at psize of about 0.094, and below
    // that the line thins and fades together. fills() is always true, so the whole area under the
    // segment takes colorUnder with its gradient.
    kCurve,
    // Timed segment: pencil gives a thickness of 1 + pst at the play position, falling linearly to
    // 1 over tailsize work units behind it and over 0.05 ahead; outside both ranges it returns -1.
    // line_thickness then retries one view width (4 * prop) earlier, so the tail of a play
    // position near the left edge shows at the right edge. pst is pencilsizetime scaled by H /
    // 1000: pencilsizetime 2 at H 500 gives a tip thickness of 2. kLineAlpha 0.6 leaves a resting
    // line at 0.6 of linealpha.
    kCurveTime,
    // Panel box: d is a rounded-box distance in pixels, from location as the corner over size.
    // inside rises from 0 at d = 0 to 1 at d = -edgeSoftness, while edge peaks at d = 0 and
    // reaches 0 one softness away on both sides; softness is never below one pixel. The body
    // blends color towards gradientcolor between gradup and gradbot down y, adds noise that moves
    // whenever fract(timefornoise) changes, and darkens by the vignette term towards the border,
    // where m reaches 1.
    kPanelBox,
    // Takes shared_programs::kRoundedBox as its source, so its uniforms and output are those of
    // that shared program; only its position here ties it to the matching kSources entry.
    kRoundedBox,
    // Takes shared_programs::kFill as its source; like kRoundedBox before it, it must keep this
    // slot so that kSources lines up.
    kFill,
    // LCD grid: the pitch k is 2 + floor(rparam2 * 5), so rparam2 from 0 up to just under 1 gives
    // pitches 2 to 6, and rparam2 = 1 gives 7. With rparam2 0.5, k = 4, and every fourth pixel row
    // and column becomes a line. Line pixels are near-black with alpha rparam1; all others are
    // fully transparent, so the grid only darkens what lies beneath.
    kLcd,
    // Noise layer: each pixel is backcolor.rgb scaled by rparam4, plus hash noise centred on 0
    // with amplitude rparam2, at a flat alpha of rparam3. The hash seed shifts by 100 *
    // fract(Time), so the grain changes whenever Time's fractional part does and repeats each time
    // that fraction wraps.
    kNoiseLayer,
    // Screw: positions are in view heights from location, rotated by -rad, so the slot and cross
    // turn with rad. r is 0 on the ring where len(uv) * d1 = 0.22, with d1 = 0.19 * H / size,
    // which makes the ring 0.22 * size / 0.19 pixels across at any view height. L falls as 1 / (12
    // * size * abs(r)) away from the ring and is taken to its fourth power below 0.3. screw1 and
    // screw2 set the half lengths of the slot and the cross bar. Inside the ring, and only when
    // screwinside.a > 0, screwinside fills under the ring's transparency, with screwshine blended
    // near a point -2.4 pixels on y.
    kScrew,
    // Background: backcolor times rparam1, plus static noise whose seed and amplitude are both
    // rparam2, clamped to 0..1. s runs from -1 to 1 across the view, and v = 0.5 - 0.25 * rparam4
    // * dot(s, s) is 0.5 at the centre and, with rparam4 1, 0 in the corners. rparam3 sets how
    // much of v scales the colour, so rparam3 0 leaves the colour untouched. Alpha is always 1.
    kBackground,
    // Ticks: spoke q runs from the centre to sizeext at angle startangle + q * sizeangle, along
    // (cos a, -sin a). In the y-down knob frame, a = pi / 2 therefore points up, and a growing
    // angle turns counter-clockwise. A spoke is at full strength within thin + 0.001 and fades out
    // by thin + aa. Spokes count from 0 to ndiv inclusive, so ndiv 10 draws 11, and the loop stops
    // at 1024 spokes whatever ndiv says.
    kKnobTicks,
    // Cap: everything at len 0.76 or beyond is transparent. From outside in, the layers are:
    // aroundcolor inside the knurled outline of radius 0.62; the cup colour, brightened by the
    // shine h, inside that outline shrunk by Edge; a black disc of radius brushsize + 0.02; and
    // the brushed centre of radius brushsize, which covers the disc except for a 0.02 ring. The
    // brushed grey level v varies with angle and radius. knurl cuts CRANNUM notches per turn, each
    // up to CRANSIZE of the radius deep, and the notches turn by av + avADD.
    kKnobCap,
    // Shadow: its centre sits 0.021 knob units right of and below the knob centre in the y-down
    // frame. Within radius sqrt(0.2), about 0.447, s is 0.995, so the weight 0.99 - s clamps to 0
    // and the alpha is alphashadow. Outside that radius s = 0.995 * exp((dot(u, u) - 0.2) *
    // rparam8), so a negative rparam8 makes s fall and the alpha fade towards 0.01 * alphashadow.
    // A positive rparam8 keeps the weight at 0.
    kKnobShadow,
    // Button: v is the rounded-box distance in view heights, 0 inside and clamped at 1. The face
    // covers v below AA / H, which gives AA pixels of soft edge. Beyond the face, the shadow alpha
    // exp(-shadow * v) decays, so shadow 100 leaves about 37 percent at 0.01 view heights out.
    // mainalpha scales both the shadow alpha and the whole face colour.
    kButton,
    // Glow: d is the rounded-box distance in view heights, 0 inside and clamped at 1, so glow =
    // exp(-glowsize * d) is 1 on the button and never below exp(-glowsize). The colour runs from
    // backglowcolor where the glow is faint to lightcolor where it is full, with alpha mainalpha
    // times glow. glowsize 50 gives about 0.61 at 0.01 view heights out.
    kButtonGlow,
    // Body: ea, the edge width in knob units, is zoom * rparam7 / (0.005 * H), so zoom 2, rparam7
    // 1 and H 400 give 1. The skirt has N notches per turn on radius 0.5, in coordinates scaled by
    // 1.05 + rparamB, each notch up to rparam4 deep. g runs from +1 at uv.y = -0.5 to -1 at +0.5
    // and brightens the upper half. The layers are, in order: a black disc when black > 0, the
    // skirt with optional noise rparamK, the notch shade, a cup of radius 0.45 - rparamA when
    // rparamA < 0.5, and a ring at len(uv) = 1 / (9.1 - 9 * rparamN).
    kKnobBody,
    // Light: VALUE01 0 sits at -135 degrees from the top and 1 at +135. By default, NUMPARTICLES *
    // VALUE01 orbs run from the start to the value, with an orb of strength RADIUS + RADIUSCURSOR
    // at the value and one at the start. o fades the ring in until 0.5 * VALUE01 * NUMPARTICLES
    // reaches 1, so with 40 particles it is full from VALUE01 0.05 on. Orbs sit on radius 0.463 -
    // LIGHTSIZE, each adding pow(strength / distance, 1 / GLOW). Noise of amplitude 0.3 * p * (1 -
    // p) dithers faint light. m masks the face between the black disc and l = 0.47, where the
    // reflection replaces the glow.
    kKnobLight,
    // Pointer: dir is (sin av, cos av), so at av = 0 it is (0, 1), and a negative rparamC or
    // rparamD puts that end above the centre in the y-down knob frame. Pixels within rparamE - ea
    // of the segment get 0.98 of LineColor, fading to 0 at rparamE. Here ea is 0.6 of the body's
    // edge width for the same zoom and rparam7, so the pointer's edge is crisper than the body's.
    kKnobPointer,
    // Plate frame: when thickness is at or below 0.001, every pixel takes backglowcolor mixed by
    // its own alpha, so both rgb and alpha are scaled by that alpha. Otherwise a is the distance
    // in view heights to a box of half size (zoomx + expand, zoomy + expand), whose corner radius
    // nr = round * (1 + 10 * expand) grows with expand. The outercolor band covers a from
    // thickness / 2 + 0.005 to 3 * thickness / 2 - 0.005 and fades to the halves' ends. The plate
    // inside, where a is below 0.01, takes backglowcolor's alpha.
    kPlateFrame,
    // Takes shared_programs::kLineV as its source; its behaviour is that shared program's, and it
    // must keep this slot to match kSources.
    kLineV,
    // Takes shared_programs::kLineH as its source; like kLineV just before it, it is positioned to
    // match its kSources entry.
    kLineH,
    // Sparkle: r is the distance in view heights from location, given in fractions with x scaled
    // by the aspect ratio. Alpha is 1 / (k * abs(r * pointsize - 0.1)), where k runs from 10 to
    // 13.1 and is picked per pixel by the hash of pixelPos + time, so the ring's brightness
    // jitters as time changes. Alpha saturates at 1 where r * pointsize lies within 1 / k of 0.1.
    // selalpha scales the result, and the colour is always white.
    kSparkle,
    // Note window: window_pos spans -1 to 1 over the view height around location, and d is a
    // rounded-box distance with half size ellipsesize and corner radius 0.03. The frame is black
    // inside, with a black band out to d = 0.08 and a grey band to 0.11. The opaque strike
    // replaces the frame inside d = 0.02 and is gone by d = 0.05. The strike brightness h = (1.6 *
    // (1 - dist^maximize))^4 peaks at about 6.55 on the strike line before the clamp, so a wider
    // glow around the line stays saturated.
    kNoteEllipse,
    // Flash: the strike is added to the frame rather than replacing it. Its alpha h is cut off by
    // a rounder box d2, with half size ellipsesize.y and radius 0.3: full below d2 = -0.137 and 0
    // from d2 = 0.233. Its grey c is the strike level before the fourth power. q, which is w.x
    // over ellipsesize.x * 4 + location.x clamped to 0..1, is 0 where w.x is at most 0; there c
    // moves halfway to white and h 40 percent of the way to 1, easing off as q nears 1.
    kNoteFlash,
    // Vignette: r runs from -1 to 1 across the rectangle given by location and size, and m is 1 on
    // its border and 0 at its centre. At m = 1 the exp term is 1, so alpha is 0.85 * vignette.
    // Inward, the term decays at rate (vignetteAlpha + 0.01) * 30, so with vignette 1 and
    // vignetteAlpha 0.1 the centre gets exp(-3.3), about 0.037, and an alpha of about 0.03.
    // vignette 0 makes every pixel transparent.
    kVignette,
    // The number of programs, 27, and the size of kSources. Keeping it last means every enumerator
    // added before it raises the count.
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

// The work space has 4 units per view height, with x scaled by prop; p1 lies at PC's fractions
// between the ends on each axis. A rising segment swaps the ends' y and reflects the pixel's x
// across the span, so only falling curves are traced. Only pixels within 0.1 units of the span are
// tested. The cubic is cut into n - 1 chords, with n = length + 20 (length 2 gives 21 chords), and
// curve keeps the distance to the nearest chord. below becomes 0 under a chord and returns to 1
// left of p0. The line is solid within 0.003 units and fades over 1.5 * thick pixels.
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

// Distance from p to the segment a-b.
#define ONDRIX_GLSL_SEGMENT                                       \
    "float segment(vec2 p, vec2 a, vec2 b)\n"                     \
    "{\n"                                                         \
    "    vec2 pa = p - a;\n"                                      \
    "    vec2 ba = b - a;\n"                                      \
    "    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);\n" \
    "    return len(pa - ba * h);\n"                              \
    "}\n"

// Signed distance of a box of half size b centred at the origin.
#define ONDRIX_GLSL_BOX                                           \
    "float box(vec2 p, vec2 b)\n"                                 \
    "{\n"                                                         \
    "    vec2 d = abs(p) - b;\n"                                  \
    "    return min(max(d.x, d.y), 0.0) + len(max(d, 0.0));\n"    \
    "}\n"

// The knobs' shared coordinates: units of the view height round the knob
// centre xypos, scaled by zoom; y down.
#define ONDRIX_GLSL_KNOB_UV                                       \
    "uniform vec2 iResolution;\n"                                 \
    "uniform vec2 xypos;\n"                                       \
    "uniform float zoom;\n"                                       \
    "vec2 knob_uv()\n"                                            \
    "{\n"                                                         \
    "    return (pixelPos / iResolution.y - xypos) * zoom;\n"     \
    "}\n"

// Tick marks round a knob: ndiv + 1 spokes from the centre, shown only on
// the ring between sizeint and sizeext. Overlapping ticks add up.
constexpr const char* kKnobTicksSource = ONDRIX_GLSL_KNOB_UV R"(
uniform vec4 linecolor;
uniform float ndiv;
uniform float startangle;
uniform float sizeangle;
uniform float thin;
uniform float aa;
uniform float sizeext;
uniform float sizeint;
)" ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN ONDRIX_GLSL_SEGMENT R"(
void main()
{
    vec2 uv = knob_uv();
    float l = len(uv);
    if (l <= sizeint || l >= sizeext)
    {
        gl_FragColor = vec4(0.0);
        return;
    }
    float d = 0.0;
    for (int q = 0; q < 1024; ++q)
    {
        if (float(q) > ndiv)
            break;
        float a = startangle + float(q) * sizeangle;
        d += step_between(aa, 0.001, segment(uv, vec2(0.0), vec2(cos(a), -sin(a)) * sizeext) - thin);
    }
    gl_FragColor = mix(vec4(0.0), linecolor, d);
}
)";

// A knurled cap with a brushed centre.
constexpr const char* kKnobCapSource = ONDRIX_GLSL_KNOB_UV R"(
uniform vec4 aroundcolor;
uniform vec4 cupcolor;
uniform vec4 brushcolor;
uniform float CRANNUM;
uniform float CRANSHAPE;
uniform float CRANSHAPEINV;
uniform float CRANSIZE;
uniform float av;
uniform float avADD;
uniform float brush1;
uniform float brush2;
uniform float brush4;
uniform float brush5;
uniform float brushsize;
uniform float shineY;
uniform float shineness;
uniform float shinesmooth;
uniform float aa;
uniform float Edge;
)" ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN R"(
float knurl(vec2 p, float g, float r)
{
    float a = atan(p.y, p.x) + g;
    float f = fract(a / 3.14159 * CRANNUM / 2.0 + 3.14159 * CRANSHAPEINV * 2.0);
    float d = sin(f * 3.14159 * CRANSHAPEINV) * step(f, CRANSHAPE);
    return (1.0 - d * CRANSIZE) * r - len(p);
}
void main()
{
    vec2 uv = knob_uv();
    float l = len(uv);
    if (l >= 0.76)
    {
        gl_FragColor = vec4(0.0);
        return;
    }
    float g = av + avADD;
    float a = atan(uv.y, uv.x);
    float h = step_between(0.04, shinesmooth, 1.25 - len(vec2(0.0, -shineY) - uv)) * shineness
              + smoothstep(0.40, 0.7, l) * 0.01;
    vec4 c = mix(vec4(0.0), aroundcolor, step_between(0.01, aa, knurl(uv, g, 0.62)));
    c = mix(c, vec4(cupcolor.rgb + h, cupcolor.a), step_between(0.001, aa, knurl(uv, g, 0.62 - Edge)));
    c = mix(c, vec4(0.0, 0.0, 0.0, 1.0), step_between(0.001, aa, brushsize + 0.02 - l));
    float v = 0.44 + pow(abs(sin(a)), brush1) * (0.1 + l * brush2) + pow(abs(sin(a + brush4)), 4.0) * 0.2
              + abs(sin(l * brush5) + 0.5) * 0.025;
    gl_FragColor = mix(c, brushcolor * vec4(v, v, v, 1.0), step_between(0.001, aa * 0.5, brushsize - l));
}
)";

// A soft round shadow under a knob, down and to the right of it.
constexpr const char* kKnobShadowSource = ONDRIX_GLSL_KNOB_UV R"(
uniform float rparam8;
uniform float alphashadow;
void main()
{
    vec2 u = knob_uv() + vec2(-0.021, -0.021);
    float s = clamp(exp(max(dot(u, u) - 0.2, 0.0) * rparam8) * 0.995, 0.0, 1.0);
    gl_FragColor = clamp(mix(vec4(0.0, 0.0, 0.0, alphashadow), vec4(0.0), clamp(0.99 - s, 0.0, 1.0)), 0.0, 1.0);
}
)";

// An unpressed button: a rounded box over its drop shadow, all of it scaled
// by mainalpha.
constexpr const char* kButtonSource = R"(
uniform vec2 iResolution;
uniform vec2 xypos;
uniform float zoomx;
uniform float zoomy;
uniform float round;
uniform float shadow;
uniform float AA;
uniform float mainalpha;
uniform vec4 unpressedcolor;
)" ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN ONDRIX_GLSL_BOX R"(
void main()
{
    vec2 uv = pixelPos / iResolution.y - xypos;
    float v = clamp(box(uv, vec2(zoomx - round, zoomy - round)) - round, 0.0, 1.0);
    float shd = clamp(exp(-shadow * v), 0.0, 1.0);
    v = step_between(AA / iResolution.y, 0.0, v);
    gl_FragColor = clamp(mix(vec4(0.0, 0.0, 0.0, shd * mainalpha), unpressedcolor * mainalpha, v), 0.0, 1.0);
}
)";

// The glow of a pressed button: full inside, falling off outside.
constexpr const char* kButtonGlowSource = R"(
uniform vec2 iResolution;
uniform vec2 xypos;
uniform float zoomx;
uniform float zoomy;
uniform float round;
uniform float glowsize;
uniform float mainalpha;
uniform vec3 lightcolor;
uniform vec3 backglowcolor;
)" ONDRIX_GLSL_LEN ONDRIX_GLSL_BOX R"(
void main()
{
    vec2 uv = pixelPos / iResolution.y - xypos;
    float d = clamp(box(uv, vec2(zoomx - round, zoomy - round)) - round, 0.0, 1.0);
    float glow = clamp(exp(-glowsize * d), 0.0, 1.0);
    gl_FragColor = clamp(vec4(mix(backglowcolor, lightcolor, glow), mainalpha * glow), 0.0, 1.0);
}
)";

// A knob's body: a notched skirt with shaded notches, an optional cup and an
// optional ring round it, over an optional black centre disc.
constexpr const char* kKnobBodySource = ONDRIX_GLSL_KNOB_UV R"(
uniform float av;
uniform float N;
uniform float rparam1;
uniform float rparam2;
uniform float rparam3;
uniform float rparam4;
uniform float rparam5;
uniform float rparam6;
uniform float rparam7;
uniform float rparam9;
uniform float rparamA;
uniform float rparamB;
uniform float rparamF;
uniform float rparamK;
uniform float rparamL;
uniform float rparamM;
uniform float rparamN;
uniform float Cupmetallike;
uniform float black;
uniform vec3 CranColor;
uniform vec3 CupColor;
uniform vec3 AroundCupColor;
const float kPi = 3.14159265;
)" ONDRIX_GLSL_HASH ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN R"(
// x: signed distance to the notched skirt; y: the notch shade.
vec2 notch(vec2 p, float g)
{
    float a = atan(p.y, p.x) + g;
    float b = a / kPi * N / 2.0 - kPi * rparam1 * 2.0;
    float f = fract(-b);
    float e = sin(f * kPi * rparam2) * step(f, rparam1);
    float d = pow(max(e, 0.0), rparam3);
    return vec2((1.0 - d * rparam4) * 0.5 - len(p), e * rparam4 * 7.0);
}
void main()
{
    vec2 uv = knob_uv();
    float a = atan(uv.y, uv.x);
    float l = 1.05 * len(uv);
    vec2 n = notch(uv * (1.05 + rparamB), av + rparam5);
    float ea = zoom * rparam7 / (iResolution.y * 0.005);
    float capA = smoothstep(0.0, ea, n.x);
    float capB = smoothstep(0.0, ea, (0.01 + rparam6) - abs(n.x - 0.01 - rparam6));
    float cran = n.y * clamp(capB, 0.0, 1.0);
    float g = -1.0 + 2.0 * step_between(0.5, -0.5, uv.y);
    const vec4 opaque_black = vec4(0.0, 0.0, 0.0, 1.0);
    vec4 c = vec4(0.0);
    if (black > 0.0)
        c = mix(c, opaque_black, step_between(ea, 0.0, l - 0.37 - 0.2 * black));
    vec3 skirt = CranColor;
    if (rparamK > 0.0)
        skirt += (hash12(pixelPos + rparamK + av * 10.0) - 0.5) * rparamK;
    c = mix(c, vec4(skirt * (0.70 + g * (0.002 + rparam9)) + capB * g * rparamF, 1.0), capA);
    c = mix(c, opaque_black, clamp(cran, 0.0, 1.0));
    if (rparamA < 0.5)
    {
        vec3 k = CupColor;
        if (rparamM > 0.0)
            k -= rparamM * (l * (2.0 + rparamM * rparamM * 1.8) - (1.0 - rparamM * 0.2));
        c = mix(c, vec4(k * (1.0 + sin(2.0 * a) * Cupmetallike) + g * 0.04, 1.0),
                step_between(ea, 0.0, l - 0.45 + rparamA));
    }
    if (rparamN > 0.0)
    {
        float l2 = len(uv * (9.1 - rparamN * 9.0));
        c = mix(c, vec4(AroundCupColor + g * (rparamL - 0.5) * 2.0, 1.0),
                step_between(4.0 * ea, 0.0, abs(l2 - 1.0)));
    }
    gl_FragColor = clamp(c, 0.0, 1.0);
}
)";

// A knob's light ring: glowing particles along the 270-degree travel up to
// the value (or out from the top on a centred knob), reflected on the face.
// Offsets count clockwise from the top.
constexpr const char* kKnobLightSource = ONDRIX_GLSL_KNOB_UV R"(
uniform float black;
uniform float rparam7;
uniform float rparam8;
uniform float lightshadow;
uniform float VALUE01;
uniform float NUMPARTICLES;
uniform float RADIUS;
uniform float RADIUSCURSOR;
uniform float GLOW;
uniform float GAMMA;
uniform float TONEMAPPING;
uniform float KNREFLECT;
uniform float ONELIGHT;
uniform float BILIGHT;
uniform float LIGHTSIZE;
uniform vec2 noiserandom;
uniform vec3 UnderColor;
uniform vec3 GlowColor;
uniform vec4 lightbox;
uniform float lightgrowth;
const float kTravel = 4.71238898;
)" ONDRIX_GLSL_HASH ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN R"(
// 1 inside the style's light rectangle (lightbox: centre and half size in
// pixels); past it, where a dragged knob's grown rectangle lets the glow
// reach, falling smoothly to 0 at the grown rectangle's edges.
float glow_fade()
{
    if (lightgrowth <= 1.0)
        return 1.0;
    vec2 margin = max(lightbox.zw, vec2(1.0)) * (lightgrowth - 1.0);
    vec2 past = max(abs(pixelPos - lightbox.xy) - lightbox.zw, vec2(0.0)) / margin;
    float t = clamp(1.0 - len(past), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
float orb(vec2 uv, float strength, float offset)
{
    vec2 at = vec2(sin(offset), -cos(offset)) * (0.463 - LIGHTSIZE);
    return pow(strength / len(uv - at), 1.0 / GLOW);
}
// Particles at start + span * i / n for i = 1 ... n.
float chain(vec2 uv, float start, float span, float n)
{
    float p = 0.0;
    for (int i = 1; i < 1024; ++i)
    {
        if (float(i) > n)
            break;
        p += orb(uv, RADIUS, start + span * float(i) / n);
    }
    return p;
}
void main()
{
    vec2 uv = knob_uv();
    float l = 1.05 * len(uv);
    float ls = 0.0;
    if (lightshadow > 0.0)
    {
        float l2 = l / (lightshadow + 0.01);
        ls = lightshadow * exp(max(l2 * l2 - 0.2, 0.0) * rparam8) * 0.995;
    }
    float ea = zoom * rparam7 / (iResolution.y * 0.005);
    float m = clamp(step_between(ea, 0.0, l - 0.47) - step_between(ea, 0.0, l - 0.27 - 0.4 * black), 0.0, 1.0);
    float p = 0.0;
    float o = 1.0;
    if (BILIGHT > 0.5)
    {
        float e = VALUE01 > 0.5 ? kTravel * (VALUE01 - 0.5) : -kTravel * (0.5 - VALUE01);
        float n = NUMPARTICLES * abs(VALUE01 - 0.5);
        p = chain(uv, 0.0, e, n) + orb(uv, RADIUS + RADIUSCURSOR, e);
    }
    else if (ONELIGHT > 0.5)
    {
        p = orb(uv, RADIUS + RADIUSCURSOR, -kTravel / 2.0 + kTravel * VALUE01);
    }
    else if (RADIUS > 0.01 && VALUE01 > 0.0)
    {
        o = clamp(0.5 * VALUE01 * NUMPARTICLES, 0.0, 1.0);
        p = chain(uv, -kTravel / 2.0, kTravel * VALUE01, NUMPARTICLES * VALUE01);
        if ((RADIUS + RADIUSCURSOR) * o > 0.0)
            p += orb(uv, (RADIUS + RADIUSCURSOR) * o, -kTravel / 2.0 + kTravel * VALUE01)
                 + orb(uv, RADIUS * o, -kTravel / 2.0);
    }
    if (p < 1.0)
    {
        p += (hash12(pixelPos + noiserandom) - 0.5) * (1.0 - p) * p * 0.3;
        p = max(p, 0.0);
    }
    vec4 r = clamp(p * KNREFLECT * vec4(GlowColor, 1.0), 0.0, 1.0);
    r.a = m;
    p = 1.0 - exp(-p * TONEMAPPING);
    if (GAMMA < 1.0)
        p = pow(p, GAMMA);
    p = clamp(p - ls, 0.0, 1.0);
    vec4 glow = mix(vec4(UnderColor, 0.0), vec4(GlowColor, 1.0), clamp(o * p, 0.0, 1.0) * glow_fade());
    gl_FragColor = clamp(mix(glow, r * m, m), 0.0, 1.0);
}
)";

// A knob's pointer: a soft line from rparamC to rparamD along the direction
// av turns to (negative distances towards the tip, up at av = 0).
constexpr const char* kKnobPointerSource = ONDRIX_GLSL_KNOB_UV R"(
uniform float rparam7;
uniform float rparamC;
uniform float rparamD;
uniform float rparamE;
uniform float av;
uniform vec3 LineColor;
)" ONDRIX_GLSL_STEP_BETWEEN ONDRIX_GLSL_LEN ONDRIX_GLSL_SEGMENT R"(
void main()
{
    float ea = 0.6 * zoom * rparam7 / (iResolution.y * 0.005);
    vec2 dir = vec2(sin(av), cos(av));
    float d = segment(knob_uv(), dir * rparamC, dir * rparamD);
    gl_FragColor = clamp(mix(vec4(0.0), vec4(LineColor, 1.0), 0.98 * step_between(rparamE, rparamE - ea, d)), 0.0, 1.0);
}
)";

// A small flickering ring of light of radius 0.1 / pointsize view heights.
constexpr const char* kSparkleSource = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform float time;
uniform float pointsize;
uniform float selalpha;
)" ONDRIX_GLSL_HASH ONDRIX_GLSL_LEN R"(
void main()
{
    float H = iResolution.y;
    float r = len(pixelPos / H - vec2(location.x * iResolution.x / H, location.y));
    float a = clamp(1.0 / ((10.0 + hash12(pixelPos + time) * 3.1) * abs(r * pointsize - 0.1)), 0.0, 1.0);
    gl_FragColor = vec4(1.0, 1.0, 1.0, a * selalpha);
}
)";

// The note window's frame (a black rounded window with a black and a grey
// band round it) and the height of its lightning strike, which wanders with
// fractal 3-D simplex noise over the note, the volume and the strike's time.
#define ONDRIX_GLSL_NOTE_WINDOW                                                                      \
    "uniform vec2 iResolution;\n"                                                                   \
    "uniform vec2 location;\n"                                                                      \
    "uniform vec2 ellipsesize;\n"                                                                   \
    "uniform float zoom;\n"                                                                         \
    "uniform float note;\n"                                                                         \
    "uniform float volume;\n"                                                                       \
    "uniform float lightning;\n"                                                                    \
    "uniform float maximize;\n" ONDRIX_GLSL_LEN                                                     \
    "float roundedBoxSDF(vec2 c, vec2 s, float r)\n"                                                \
    "{\n"                                                                                           \
    "    return len(max(abs(c) - s + r, 0.0)) - r;\n"                                               \
    "}\n"                                                                                           \
    "vec3 corner_gradient(vec3 c)\n"                                                                \
    "{\n"                                                                                           \
    "    float j = 4096.0 * sin(dot(c, vec3(17.0, 59.4, 15.0)));\n"                                 \
    "    vec3 r;\n"                                                                                 \
    "    r.z = fract(512.0 * j);\n"                                                                 \
    "    j *= 0.125;\n"                                                                             \
    "    r.x = fract(512.0 * j);\n"                                                                 \
    "    j *= 0.125;\n"                                                                             \
    "    r.y = fract(512.0 * j);\n"                                                                 \
    "    return r - 0.5;\n"                                                                         \
    "}\n"                                                                                           \
    "float simplex(vec3 p)\n"                                                                       \
    "{\n"                                                                                           \
    "    vec3 s = floor(p + dot(p, vec3(0.3333333)));\n"                                            \
    "    vec3 x = p - s + dot(s, vec3(0.1666667));\n"                                               \
    "    vec3 e = step(vec3(0.0), x - x.yzx);\n"                                                    \
    "    vec3 i1 = e * (1.0 - e.zxy);\n"                                                            \
    "    vec3 i2 = 1.0 - e.zxy * (1.0 - e);\n"                                                      \
    "    vec3 x1 = x - i1 + 0.1666667;\n"                                                           \
    "    vec3 x2 = x - i2 + 2.0 * 0.1666667;\n"                                                     \
    "    vec3 x3 = x - 1.0 + 3.0 * 0.1666667;\n"                                                    \
    "    vec4 w = max(0.6 - vec4(dot(x, x), dot(x1, x1), dot(x2, x2), dot(x3, x3)), 0.0);\n"        \
    "    vec4 d = vec4(dot(corner_gradient(s), x), dot(corner_gradient(s + i1), x1),\n"             \
    "                  dot(corner_gradient(s + i2), x2), dot(corner_gradient(s + 1.0), x3));\n"     \
    "    w *= w;\n"                                                                                 \
    "    w *= w;\n"                                                                                 \
    "    return dot(d * w, vec4(52.0));\n"                                                          \
    "}\n"                                                                                           \
    "float noise(vec3 m)\n"                                                                         \
    "{\n"                                                                                           \
    "    return 0.5333333 * simplex(m) + 0.2666667 * simplex(2.0 * m) + 0.1333333 * simplex(4.0 * m)\n" \
    "           + 0.0666667 * simplex(8.0 * m);\n"                                                  \
    "}\n"                                                                                           \
    "vec2 window_pos()\n"                                                                           \
    "{\n"                                                                                           \
    "    float H = iResolution.y;\n"                                                                \
    "    return (2.0 * pixelPos - iResolution) / H\n"                                               \
    "           - vec2((2.0 * location.x - 1.0) * iResolution.x / H, 2.0 * location.y - 1.0);\n"   \
    "}\n"                                                                                           \
    "float inside(float d)\n"                                                                       \
    "{\n"                                                                                           \
    "    return 1.0 - smoothstep(0.0, 0.01, d);\n"                                                  \
    "}\n"                                                                                           \
    "vec4 frame(float d)\n"                                                                         \
    "{\n"                                                                                           \
    "    const vec4 opaque_black = vec4(0.0, 0.0, 0.0, 1.0);\n"                                     \
    "    vec4 c = mix(vec4(0.0), opaque_black, inside(d));\n"                                       \
    "    c = mix(c, opaque_black, inside(d - 0.08) - inside(d));\n"                                 \
    "    return mix(c, vec4(0.83, 0.83, 0.83, 1.0), inside(d - 0.11) - inside(d - 0.08));\n"        \
    "}\n"                                                                                           \
    "float strike_distance()\n"                                                                     \
    "{\n"                                                                                           \
    "    vec2 u = (pixelPos / iResolution - (location - 0.5)).yx;\n"                                \
    "    u = (2.0 * u - 1.0) * zoom;\n"                                                             \
    "    u.y *= clamp(1.5 - volume * 0.8, 0.0, 1.0);\n"                                             \
    "    float n = volume * noise(vec3(pixelPos / iResolution.y * note, lightning * 0.4) * 10.0 + 12.0);\n" \
    "    float t = clamp(0.15 - 0.16 * u.x * u.x, 0.0, 1.0);\n"                                     \
    "    return abs(u.y - n * t);\n"                                                                \
    "}\n"

// The note window with a strike coloured by colorblue and colorred.
constexpr const char* kNoteEllipseSource = ONDRIX_GLSL_NOTE_WINDOW R"(
uniform float colorred;
uniform float colorblue;
void main()
{
    float d = roundedBoxSDF(window_pos(), ellipsesize, 0.03);
    float h = 1.60 * (1.0 - pow(strike_distance(), maximize));
    h = h * h * h * h;
    vec4 strike = vec4(h * colorblue, h * 0.7, h * colorred, 1.0);
    gl_FragColor = clamp(mix(frame(d), strike, 1.0 - smoothstep(0.0, 0.03, d - 0.02)), 0.0, 1.0);
}
)";

// The note window while the view flickers: a white strike, brightening
// towards the window's left side, added over the frame.
constexpr const char* kNoteFlashSource = ONDRIX_GLSL_NOTE_WINDOW R"(
void main()
{
    vec2 w = window_pos();
    float d = roundedBoxSDF(w, ellipsesize, 0.03);
    float d2 = roundedBoxSDF(w, vec2(ellipsesize.y), 0.3);
    float h = 1.80 * (1.0 - pow(strike_distance(), maximize));
    float c = clamp(h, 0.0, 1.0);
    h = h * h * h * h;
    h = clamp(h * (1.0 - smoothstep(0.0, 0.37, d2 + 0.137)), 0.0, 1.0);
    float q = clamp(w.x / (ellipsesize.x * 4.0 + location.x), 0.0, 1.0);
    if (q < 1.0)
    {
        c = mix(c, 1.0, (1.0 - q) * 0.5);
        h = mix(h, 1.0, (1.0 - q) * (1.0 - q) * 0.4);
    }
    gl_FragColor = clamp(frame(d) + clamp(vec4(c, c, c, h), 0.0, 1.0), 0.0, 1.0);
}
)";

#undef ONDRIX_GLSL_HASH
#undef ONDRIX_GLSL_STEP_BETWEEN
#undef ONDRIX_GLSL_CURVE_UNIFORMS
#undef ONDRIX_GLSL_CURVE_MAIN
#undef ONDRIX_GLSL_SEGMENT
#undef ONDRIX_GLSL_BOX
#undef ONDRIX_GLSL_KNOB_UV
#undef ONDRIX_GLSL_NOTE_WINDOW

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
    kKnobTicksSource,
    kKnobCapSource,
    kKnobShadowSource,
    kButtonSource,
    kButtonGlowSource,
    kKnobBodySource,
    kKnobLightSource,
    kKnobPointerSource,
    kPlateFrameSource,
    shared_programs::kLineV,
    shared_programs::kLineH,
    kSparkleSource,
    kNoteEllipseSource,
    kNoteFlashSource,
    kVignetteSource,
};
}
