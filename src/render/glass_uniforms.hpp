#pragma once
// The values of the glass pass and the picture's sideways slide, from the frame's state.
#include "render/globe_records.hpp"

namespace nivora {

struct GlassInputs {
    float dw = 0, dh = 0;  // drawable, pixels
    float W = 0, H = 0;    // screen, points
    float zoomCur = 1;
    float pos = 0;  // globe side offset, -1...1
    bool manual = false;
    float gx = 0.35f, gy = 0.42f;  // the hand-set centre, fractions of the screen
    Float2 standSize{1560, 590};   // the stand picture's pixel size
    float warp = 0.8f, rim = 0.8f, chroma = 0.8f, refl = 0.8f, magnify = 0.8f;
    float time = 0;
    bool fog = true;
    float frost = 1;
    bool haveIcons = false;  // icons listed and a mask made
    bool fx = true;
    float pxScale = 1;
};

GlassU glassUniforms(const GlassInputs& in);

// Whether the globe fills the screen at this zoom, leaving no room and no stand in sight.
bool globeFillsScreen(float zoomCur);

// The scene picture's slide in picture pixels: p x 230, fully only when zoomed in past 0.8.
float plateShift(float p, float zoomCur);

}  // namespace nivora
