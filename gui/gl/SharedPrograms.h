#pragma once

// Fragment programs that the front panel and the curve editor both draw
// with. GLSL in the subset that compiles as 1.10 and as 1.50 (JUCE adds the
// version line and pixelPos): gl_FragColor, decimal float literals, no
// smoothstep with its edges reversed. pixelPos is in pixels, y down.
// Lengths are sqrt of dot(v, v) kept above 0: llvmpipe gives NaN for the length of a zero
// vector, which would blank the pixel at a centre or inside a box.

#define ONDRIX_GLSL_LEN "float len(vec2 v)\n{\n    return sqrt(max(dot(v, v), 1.0e-30));\n}\n"

namespace shared_programs
{
// A filled rounded rectangle with a one-pixel soft edge.
constexpr const char* kRoundedBox = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform vec2 size;
uniform float rectAlpha;
uniform float radius;
uniform vec3 color;
)" ONDRIX_GLSL_LEN R"(
float roundedBoxSDF(vec2 c, vec2 s, float r)
{
    return len(max(abs(c) - s + r, 0.0)) - r;
}
void main()
{
    float d = clamp(roundedBoxSDF(pixelPos - location - size / 2.0, size / 2.0, radius), 0.0, 1.0);
    gl_FragColor = mix(vec4(0.0), vec4(color, rectAlpha), 1.0 - d);
}
)";

// Every pixel of the rectangle in one colour.
constexpr const char* kFill = R"(
uniform vec4 fillcolor;
void main()
{
    gl_FragColor = fillcolor;
}
)";

// A soft line across the rectangle: full colour on the line, fading out over
// linewidth pixels on each side. location.y counts from the bottom.
constexpr const char* kLineV = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform vec3 color;
uniform float linealpha;
uniform float linewidth;
void main()
{
    float lw = linewidth / iResolution.y;
    vec2 uv = (pixelPos - iResolution / 2.0) / iResolution.y
              + vec2((0.5 - location.x) * iResolution.x / iResolution.y, location.y - 0.5);
    float a = clamp(smoothstep(0.0, lw, abs(uv.x)), 0.0, 1.0);
    gl_FragColor = mix(vec4(color, linealpha), vec4(0.0), a);
}
)";

constexpr const char* kLineH = R"(
uniform vec2 iResolution;
uniform vec2 location;
uniform vec3 color;
uniform float linealpha;
uniform float linewidth;
void main()
{
    float lw = linewidth / iResolution.y;
    vec2 uv = (pixelPos - iResolution / 2.0) / iResolution.y
              + vec2((0.5 - location.x) * iResolution.x / iResolution.y, location.y - 0.5);
    float a = clamp(smoothstep(0.0, lw, abs(uv.y)), 0.0, 1.0);
    gl_FragColor = mix(vec4(color, linealpha), vec4(0.0), a);
}
)";
}
