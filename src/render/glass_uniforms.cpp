/*
 * Derives the glass shader's record from the picture size, zoom, position and settings. The radius
 * comes first, since the stand's scale, the opening and the centre are worked out from it. As the
 * zoom nears 1 the centre slides to the middle of the picture and the frost fades in.
 */
#include "render/glass_uniforms.hpp"

#include <algorithm>
#include <cmath>

namespace nivora {

float plateShift(float p, float zoomCur) {
    // Nothing moves up to a zoom of 0.8; at 0.9 the shift is half of the full 230 * p.
    return p * 230 * std::clamp((zoomCur - 0.8f) / 0.2f, 0.0f, 1.0f);
}

bool globeFillsScreen(float zoomCur) {
    return zoomCur >= 0.995f;
}

GlassU glassUniforms(const GlassInputs& in) {
    GlassU u;
    const float Wp = in.dw, Hp = in.dh;
    u.res = {Wp, Hp};
    u.pts = {in.W, in.H};
    const float diag = 0.5f * std::sqrt((Wp / Hp) * (Wp / Hp) + 1);
    const float zc = std::clamp(in.zoomCur, -0.7f, 1.0f);
    const float zp = std::max(zc, 0.0f);
    // Grows from 0.337 of the height at zoom 0 to half the picture's diagonal at zoom 1, where the
    // globe reaches the corners: about 1101 for 1920 x 1080.
    u.R = 0.337f * Hp * std::pow(diag / 0.337f, zc);
    u.baseS = 2.08f * u.R * 1.12f / 1500;
    const float outer = 1.04f * u.R;
    const float opening = 395 * u.baseS;
    const float lip = std::sqrt(std::max(0.0f, outer * outer - opening * opening));

    float cx0, cy0;
    if (in.manual) {
        cx0 = in.gx * Wp;
        cy0 = in.gy * Hp;
    } else {
        cx0 = (0.5f + 0.16f * in.pos) * Wp;
        // 40% of the free height above the globe and its stand, 60% below.
        cy0 = outer + 0.4f * (Hp - (outer + lip + 420 * u.baseS));
    }
    u.C = {cx0 + (Wp / 2 - cx0) * zp, cy0 + (Hp / 2 - cy0) * zp};
    u.baseP = {u.C.x, u.C.y + lip};
    u.baseSize = in.standSize;
    u.plateC = {780, 184};
    u.Tpx = 1.02f * Hp + (2 * diag * Hp - 1.02f * Hp) * zp * zp * zp;
    const float zoomedIn = std::clamp((zp - 0.8f) / 0.2f, 0.0f, 1.0f);
    u.tc = {0.5f, 0.5f - (1 - zoomedIn) * (0.5f - std::min(1 - u.Tpx / (2 * Hp), 0.5f))};
    u.warp = in.warp;
    u.rim = in.rim;
    u.chroma = in.chroma;
    u.refl = in.refl;
    u.mag = in.magnify;
    u.time = in.time;
    const float fz = std::clamp((zp - 0.9f) / 0.1f, 0.0f, 1.0f);
    u.frostOn = in.fog && in.frost > 0 && in.haveIcons && fz > 0 ? 1 : 0;
    u.frost = fz * in.frost;
    u.fxOn = in.fx ? 1 : 0;
    u.lod = std::log2(6 * in.pxScale);
    u.zoomMode = globeFillsScreen(zp) ? 0 : 1;
    u.p0 = zp;
    u.p1 = 0;
    return u;
}

}  // namespace nivora
