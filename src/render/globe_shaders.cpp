/*
 * Holds the GLSL text of the globe's programs and describes pipelines made from it. One text
 * serves both stages: NV_VERTEX or NV_FRAGMENT selects the half, and main runs whatever NV_ENTRY
 * stands for, so a program is named by its vertex and fragment functions. globePipeline joins two
 * such names with a blend, the samplers chosen by fragmentSamplers and the shared uniform blocks.
 * The glass can also be built with its modes fixed: glassModes reads them from a frame's uniforms,
 * and glassModeDefines turns them into the defines that the text tests.
 */
#include "render/globe_shaders.hpp"

namespace nivora {

// Positions and texture rows count from the top: render targets keep their top row first, like
// the pictures, so only a target whose rows count up (a window) needs `targetFlip`.
const std::string_view globeShaderSource = R"GLSL(
struct Inst { float cx, cy, w, h, rot, alpha, cell, pad; };

layout(std140) uniform PlateU { vec2 res; vec2 plate; float shift; float pad; } plateU;
layout(std140) uniform DrawU {
    vec2 res; float cols; float rows; float straight; float p0; float p1; float p2;
} drawU;
layout(std140) uniform NearU { vec2 res; float lod; float weight; } nearU;
layout(std140) uniform GlassU {
    vec2 res; vec2 pts; vec2 C; vec2 baseP; vec2 baseSize; vec2 plateC; vec2 tc;
    float warp; float rim; float chroma; float refl; float mag; float time;
    float frostOn; float frost; float fxOn; float lod; float R; float Tpx;
    float zoomMode; float baseS; float p0; float p1;
} glassU;

// The target's height in pixels when its rows count upwards (a window), else 0.
uniform float targetFlip;

#ifdef NV_VERTEX
layout(location = 0) in vec4 instA;
layout(location = 1) in vec4 instB;

out vec2 uv;
out vec2 q;
out float alpha;
out vec2 wh;
out float shade;

Inst instance() {
    return Inst(instA.x, instA.y, instA.z, instA.w, instB.x, instB.y, instB.z, instB.w);
}

// Clip-space y of a height counted from the top, as a fraction of the target.
float clipY(float fromTop) {
    float y = fromTop * 2.0 - 1.0;
    return targetFlip > 0.0 ? -y : y;
}

void full_vs() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}

const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0),
                                vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));

// A rectangle of points (an instance's cx, cy, w, h) on a screen of glassU.pts.
void patch_vs() {
    Inst it = instance();
    vec2 pt = vec2(it.cx, it.cy) + (corners[gl_VertexID] - 0.5) * vec2(it.w, it.h);
    gl_Position = vec4(pt.x / glassU.pts.x * 2.0 - 1.0, clipY(pt.y / glassU.pts.y), 0.0, 1.0);
}

void sprite_vs() {
    Inst it = instance();
    q = corners[gl_VertexID];
    vec2 loc = (q - 0.5) * vec2(it.w, it.h);
    float cs = cos(it.rot), sn = sin(it.rot);
    vec2 px = vec2(it.cx + cs * loc.x - sn * loc.y, it.cy + sn * loc.x + cs * loc.y);
    gl_Position = vec4(px.x / drawU.res.x * 2.0 - 1.0, clipY(px.y / drawU.res.y), 0.0, 1.0);
    float col = mod(it.cell, drawU.cols);
    float row = floor(it.cell / drawU.cols);
    uv = vec2((col + q.x) / drawU.cols, (row + q.y) / drawU.rows);
    alpha = it.alpha;
    wh = vec2(it.w, it.h);
    shade = it.pad > 0.0 ? it.pad : 1.0;
}

void main() { NV_ENTRY }
#endif

#ifdef NV_FRAGMENT
in vec2 uv;
in vec2 q;
in float alpha;
in vec2 wh;
in float shade;

out vec4 fragColor;

uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform sampler2D tex3;

vec2 fragPosition() {
    return vec2(gl_FragCoord.x, targetFlip > 0.0 ? targetFlip - gl_FragCoord.y : gl_FragCoord.y);
}

void plate_fs() {
    vec2 frag = fragPosition();
    float k = plateU.res.y / plateU.plate.y;
    float dw = plateU.plate.x * k;
    float x0 = (plateU.res.x - dw) / 2.0;
    float lx = x0 + plateU.shift * k;
    float rx = lx + dw;
    float Pw = plateU.plate.x;
    float E = min(380.0, 0.18 * Pw);
    float es = E * k;
    float x = frag.x;
    float srcx;
    if (x >= lx && x <= rx) {
        srcx = (x - lx) / k;
    } else if (x < lx) {
        float d = lx - x;
        float i = floor(d / es);
        float f = (d - i * es) / es;
        srcx = mod(i, 2.0) == 0.0 ? f * E : (1.0 - f) * E;
    } else {
        float d = x - rx;
        float i = floor(d / es);
        float f = (d - i * es) / es;
        srcx = mod(i, 2.0) == 0.0 ? Pw - f * E : (Pw - E) + f * E;
    }
    fragColor = vec4(textureLod(tex0, vec2(srcx / Pw, frag.y / plateU.res.y), 0.0).rgb, 1.0);
}

void sprite_fs() {
    vec4 t = textureLod(tex0, uv, 0.0);
    vec3 rgb = drawU.straight > 0.5 ? t.rgb * t.a : t.rgb;
    rgb *= shade;
    fragColor = vec4(rgb, t.a) * alpha;
}

void spark_fs() {
    float d = length((q - 0.5) * 2.0);
    float a = (1.0 - smoothstep(0.55, 1.0, d)) * alpha;
    fragColor = vec4(a, a, a, a);
}

void ring_fs() {
    vec2 p = (q - 0.5) * 2.0;
    float e = length(p);
    float ry = wh.y / 2.0;
    float a = (1.0 - smoothstep(0.25, 1.0, abs(e - 1.0) * max(ry, 1.0))) * alpha;
    vec3 colour = vec3(210.0, 226.0, 250.0) / 255.0;
    fragColor = vec4(colour * a, a);
}

void fg_fs() {
    vec4 t = textureLod(tex0, uv, 0.0);
    float yPix = uv.y * drawU.p0;
    float av = clamp((yPix - 230.0) / 100.0, 0.0, 1.0);
    float x = uv.x;
    float ah = x < 0.22 ? 0.0
             : x < 0.38 ? (x - 0.22) / 0.16
             : x < 0.62 ? 1.0
             : x < 0.78 ? (0.78 - x) / 0.16
             : 0.0;
    float a = t.a * av * ah;
    fragColor = vec4(t.rgb * a, a);
}

void nearcomp_fs() {
    vec2 st = fragPosition() / nearU.res;
    fragColor = textureLod(tex0, st, nearU.lod);
}

// A picture drawn at a reduced size, stretched once over the target (nearU.res: its size).
void upscale_fs() {
    fragColor = textureLod(tex0, fragPosition() / nearU.res, 0.0);
}

// The backdrop over the glass while the globe fades in after the first frames.
void fade_fs() {
    fragColor = textureLod(tex0, fragPosition() / nearU.res, 0.0) * nearU.weight;
}

// glass_fs may be built with its three modes fixed (NV_GLASS_MODES): the compiler then drops the
// work of the modes that are off, which a software rasteriser would otherwise run and mask.
bool zoomModeOn() {
#ifdef NV_GLASS_MODES
    return NV_GLASS_ZOOM;
#else
    return glassU.zoomMode > 0.5;
#endif
}

bool fxModeOn() {
#ifdef NV_GLASS_MODES
    return NV_GLASS_FX;
#else
    return glassU.fxOn > 0.5;
#endif
}

bool frostModeOn() {
#ifdef NV_GLASS_MODES
    return NV_GLASS_FROST;
#else
    return glassU.frostOn > 0.5;
#endif
}

float arcf(float r, float ang, float r0, float w, float a0, float a1) {
    float x = (r - r0) / w;
    return exp(-x * x) * smoothstep(a0, a0 + 0.25, ang) * (1.0 - smoothstep(a1 - 0.25, a1, ang));
}

// The frosted patch behind the icons at uv0, premultiplied: its alpha is how much of what lies
// under it shows no more.
vec4 frostLayer(vec2 uv0) {
    float m = textureLod(tex1, uv0, 0.0).r;
    vec2 d = vec2(6.0, 6.0) / glassU.pts;
    float mA = textureLod(tex1, uv0 - d, 0.0).r;
    float mB = textureLod(tex1, uv0 + d, 0.0).r;

    float fr = glassU.frost;
    vec3 f = textureLod(tex0, uv0, glassU.lod).rgb;
    f = mix(f, vec3(176.0, 196.0, 255.0) / 255.0, min(0.85, 0.20 * fr));
    f = mix(f, vec3(24.0, 38.0, 104.0) / 255.0, min(0.88, 0.34 * fr));

    vec3 Cf = f * m;
    float A = m;

    float a2 = m * (1.0 - mB) * min(0.7, 0.34 * min(fr, 1.6));
    Cf = vec3(10.0, 20.0, 70.0) / 255.0 * a2 + Cf * (1.0 - a2);
    A = a2 + A * (1.0 - a2);

    float a1 = m * (1.0 - mA) * min(0.5, 0.16 * min(fr, 1.6));
    Cf = vec3(140.0, 168.0, 238.0) / 255.0 * a1 + Cf * (1.0 - a1);
    A = a1 + A * (1.0 - a1);

    float o = 0.93 + 0.07 * sin(0.6 * glassU.time);
    return vec4(Cf * o, A * o);
}

// The frosted patch alone, laid over the glass drawn without it.
void frost_fs() {
    fragColor = frostLayer(fragPosition() / glassU.res);
}

void glass_fs() {
    vec2 frag = fragPosition();
    vec2 uv0 = frag / glassU.res;
    vec2 p = (frag - glassU.C) / glassU.R;
    float r = length(p);
    float inside = 1.0;
    vec3 bgc = vec3(0.0);

    if (zoomModeOn()) {
        float ra = 2560.0 / 1440.0;
        float asp = glassU.res.x / glassU.res.y;
        vec2 s = asp > ra ? vec2(1.0, ra / asp) : vec2(asp / ra, 1.0);
        bgc = textureLod(tex2, (uv0 - 0.5) * s + 0.5, 0.0).rgb;

        vec2 sc0 = glassU.baseP + vec2(0.0, (585.0 - glassU.plateC.y) * glassU.baseS);
        vec2 sd = (frag - sc0) / vec2(840.0 * glassU.baseS, 70.0 * glassU.baseS);
        bgc *= 1.0 - 0.60 * exp(-1.6 * (sd.x * sd.x + sd.y * sd.y));

        vec2 bp = (frag - glassU.baseP) / glassU.baseS + glassU.plateC;
        if (bp.x >= 0.0 && bp.x < glassU.baseSize.x && bp.y >= 0.0 &&
            bp.y < glassU.baseSize.y - 3.0) {
            vec4 b = textureLod(tex3, bp / glassU.baseSize, 0.0);
            bgc = bgc * (1.0 - b.a) + b.rgb;
        }

        float e = 2.0 / glassU.R;
        inside = 1.0 - smoothstep(1.04, 1.04 + e, r);
        if (inside <= 0.0) {
            fragColor = vec4(bgc, 1.0);
            return;
        }
    }

    vec3 c;
    if (fxModeOn()) {
        float wgt = smoothstep(0.34, 1.0, r);
        wgt *= wgt;
        float K = glassU.warp * 0.34;
        float s = 1.0 / (1.0 + 0.30 * K + 0.06 * glassU.mag);
        vec2 back = (glassU.Tpx * 0.5) / glassU.res;
        // Near the centre all three channels come from the one unbent point. Choosing the
        // points rather than branching around samples keeps a software rasteriser, which runs
        // both sides of a branch, at three samples.
        vec3 bend = vec3(1.0 + K * (1.0 - 0.07 * glassU.chroma) * wgt, 1.0 + K * wgt,
                         1.0 + K * (1.0 + 0.07 * glassU.chroma) * wgt);
        if (wgt < 0.0004) bend = vec3(1.0);
        c = vec3(textureLod(tex0, glassU.tc + p * bend.r * s * back, 0.0).r,
                 textureLod(tex0, glassU.tc + p * bend.g * s * back, 0.0).g,
                 textureLod(tex0, glassU.tc + p * bend.b * s * back, 0.0).b);
        float ang = atan(p.y, p.x);
        float edge = smoothstep(0.70, 1.06, r);

        float rimE = glassU.rim * mix(0.42, 1.0, glassU.p0 * glassU.p0);
        rimE *= 1.0 - smoothstep(0.35, 0.55, glassU.p0) * (1.0 - smoothstep(0.9, 1.0, glassU.p0));

        c *= 1.0 - 0.60 * rimE * edge * edge;
        c = mix(c, c * vec3(0.78, 0.86, 1.10) + vec3(0.03, 0.05, 0.12), 0.5 * rimE * edge);

        float rl = (r - 0.965) / 0.022;
        c += vec3(0.62, 0.74, 1.0) * exp(-rl * rl) * rimE * 0.38;

        c += vec3(0.48, 0.60, 0.95) * rimE * 0.12 * smoothstep(0.86, 1.0, r) *
             (0.6 + 0.4 * sin(3.0 * ang + 0.2 * glassU.time));

        c += vec3(0.78, 0.86, 1.0) * arcf(r, ang, 0.905, 0.022, -2.95, -1.55) * glassU.refl * 0.36;
        c += vec3(0.70, 0.80, 1.0) * arcf(r, ang, 0.93, 0.016, 0.20, 1.10) * glassU.refl * 0.18;
        vec2 pb = p - vec2(0.62, 0.55);
        vec2 v = pb * vec2(2.4, 5.5);
        c += vec3(0.65, 0.75, 1.0) * exp(-6.0 * (v.x * v.x + v.y * v.y)) * glassU.refl * 0.12;
    } else {
        c = textureLod(tex0, uv0, 0.0).rgb;
    }

    if (frostModeOn()) {
        vec4 layer = frostLayer(uv0);
        c = c * (1.0 - layer.a) + layer.rgb;
    }

    if (zoomModeOn()) {
        c = mix(bgc, c, inside);

        vec2 bp2 = (frag - glassU.baseP) / glassU.baseS + glassU.plateC;
        if (bp2.x >= 0.0 && bp2.x < glassU.baseSize.x && bp2.y >= 0.0 &&
            bp2.y < glassU.baseSize.y && bp2.y > glassU.plateC.y) {
            vec2 en = (bp2 - glassU.plateC) / vec2(395.0, 70.0);
            float outE = smoothstep(0.985, 1.02, length(en));
            vec4 b2 = textureLod(tex3, bp2 / glassU.baseSize, 0.0);
            c = c * (1.0 - b2.a * outE) + b2.rgb * outE;
        }

        float dd = (frag.y - (glassU.baseP.y + 56.0 * glassU.baseS)) / (60.0 * glassU.baseS);
        c *= 1.0 - 0.35 * inside * smoothstep(-1.0, 0.0, dd) * (1.0 - smoothstep(0.0, 0.4, dd));
    }

    fragColor = vec4(c, 1.0);
}

void main() { NV_ENTRY }
#endif
)GLSL";

// Uses the same strict limit as zoomModeOn, fxModeOn and frostModeOn in the shader's general form,
// where 0.5 itself counts as off. The two have to change together, or a frame would look different
// depending on whether its variant or the general program draws it.
GlassModes glassModes(const GlassU& u) {
    // The values go in by position, so they have to follow the field order of GlassModes; two
    // swapped flags would still compile, since all are bool.
    return {u.zoomMode > 0.5f, u.fxOn > 0.5f, u.frostOn > 0.5f};
}

// The defines make the three mode functions in the shader return constants instead of reading
// glassU. With zoom off, fx on and frost off they return false, true and false, so the compiler
// can drop the zoom and frost branches with their texture reads and keep the bending of the
// picture. The uniforms zoomMode, fxOn and frostOn then have no effect, so the variant has to be
// chosen from the same values.
std::vector<Define> glassModeDefines(GlassModes modes) {
    // The shader's functions return bool and GLSL does not convert a number to bool by itself, so
    // 1 or 0 would not compile here.
    auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
    // This name is only tested with #ifdef, so it needs no value. The three others have to come
    // with it, because once it is defined the functions return them by name.
    return {{"NV_GLASS_MODES", ""},
            {"NV_GLASS_ZOOM", flag(modes.zoom)},
            {"NV_GLASS_FX", flag(modes.fx)},
            {"NV_GLASS_FROST", flag(modes.frost)}};
}

// Entry 0 is the sampler for tex0 and entry 3 the one for tex3. The shader text reads textures
// with textureLod only, so the level is given in each read and the mipmaps flag matters just where
// that level can be above 0: nearU.lod in nearcomp_fs and glassU.lod in frostLayer. Callers may
// change the returned entries, as glassFor and frontAtBase do when they turn mipmaps off in entry
// 0.
std::array<Sampler, textureSlots> fragmentSamplers(std::string_view fragmentFunction) {
    constexpr Sampler clampMipmaps{true, Wrap::clamp};
    // For the main picture in the glass: the bent coordinates can run past its edge, and a
    // coordinate of 1.1 then reads as 0.9, where clamping would smear the last pixel outwards.
    constexpr Sampler mirrorMipmaps{true, Wrap::mirror};
    constexpr Sampler baseLevel{false, Wrap::clamp};
    // plate_fs can do with clamping because it mirrors the sides by its own arithmetic, in strips
    // of min(380, 0.18 x width) pixels: for a plate 2560 wide, 0.18 x 2560 = 460.8, so the strip
    // is 380. nearcomp_fs needs the mipmaps, as it reads at nearU.lod.
    if (fragmentFunction == "plate_fs" || fragmentFunction == "nearcomp_fs")
        return {clampMipmaps, baseLevel, baseLevel, baseLevel};
    // Both run frostLayer, so they need the same samplers for the patch to look the same drawn
    // within the glass or laid over it. It blurs by reading tex0 at glassU.lod, hence the mipmaps.
    // It also reads the mask in tex1 six points to either side of the pixel, which can fall
    // outside at the screen's edge; clamping repeats the border value there.
    if (fragmentFunction == "glass_fs" || fragmentFunction == "frost_fs")
        return {mirrorMipmaps, clampMipmaps, baseLevel, baseLevel};
    // The sprite, foreground, upscale and fade functions read level 0 only, and spark_fs and
    // ring_fs read no texture at all. An unknown name also ends here without an error, so a new
    // function that reads higher levels has to be added above.
    return {baseLevel, baseLevel, baseLevel, baseLevel};
}

// Only describes the pipeline; nothing is made until the result goes to the device. The names are
// copied into strings, so the description may outlive the views passed in.
PipelineDesc globePipeline(std::string_view vertex, std::string_view fragment, Blend blend) {
    // The empty list at the end is the defines: without them glass_fs takes its modes from the
    // uniforms, which is the general program. glassFor fills the list in afterwards for a variant.
    return {std::string(vertex),        std::string(fragment), blend,
            fragmentSamplers(fragment), globeUniformBlocks(),  {}};
}

}  // namespace nivora
