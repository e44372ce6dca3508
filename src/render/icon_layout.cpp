#include "render/icon_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace nivora {
namespace {

constexpr int kBlurRadius = 4;  // a moving average over 9 cells

// The cell index of a point coordinate, held inside [-1, n] so that far-off rectangles convert
// safely; the caller clamps to the grid.
int cellIndex(double v, int n) { return static_cast<int>(std::clamp(v, -1.0, double(n))); }

// One running-sum pass over n values spaced step apart, the edge value repeated beyond the ends.
void boxPass(float* a, int n, int step, std::vector<float>& row) {
    row.resize(n);
    for (int j = 0; j < n; ++j) row[j] = a[j * step];
    auto at = [&](int j) { return row[std::clamp(j, 0, n - 1)]; };
    float sum = (kBlurRadius + 1) * at(0);
    for (int j = 1; j <= kBlurRadius; ++j) sum += at(j);
    for (int j = 0; j < n; ++j) {
        a[j * step] = sum / (2 * kBlurRadius + 1);
        sum += at(j + kBlurRadius + 1) - at(j - kBlurRadius);
    }
}

// The signature's piece of one coordinate: its integer part divided by 8, both towards zero.
long long eighth(double v) {
    return static_cast<long long>(std::trunc(std::clamp(v, -1e15, 1e15))) / 8;
}

}  // namespace

std::vector<IconRect> validIconRects(const std::vector<std::vector<double>>& icons) {
    std::vector<IconRect> rects;
    rects.reserve(icons.size());
    for (const auto& r : icons) {
        if (r.size() < 4 || !std::all_of(r.begin(), r.begin() + 4, [](double v) {
                return std::isfinite(v);
            })) {
            continue;
        }
        rects.push_back({r[0], r[1], r[2], r[3]});
    }
    return rects;
}

std::string iconSignature(const std::vector<IconRect>& icons) {
    std::string sig;
    for (const IconRect& r : icons) {
        if (!sig.empty()) sig += ';';
        sig += std::to_string(eighth(r.left)) + ',' + std::to_string(eighth(r.top));
    }
    return sig;
}

IconMask buildIconMask(double W, double H, const std::vector<IconRect>& icons) {
    IconMask mask;
    mask.width = std::max(1, static_cast<int>(std::ceil(W * 0.25)));
    mask.height = std::max(1, static_cast<int>(std::ceil(H * 0.25)));
    const int mw = mask.width, mh = mask.height;
    std::vector<float> cells(std::size_t(mw) * mh, 0.0f);

    for (const IconRect& r : icons) {
        const int x0 = std::max(0, cellIndex(std::floor((r.left - 14) * 0.25), mw));
        const int x1 = std::min(mw - 1, cellIndex(std::ceil((r.right + 14) * 0.25), mw));
        const int y0 = std::max(0, cellIndex(std::floor((r.top - 12) * 0.25), mh));
        const int y1 = std::min(mh - 1, cellIndex(std::ceil((r.bottom + 16) * 0.25), mh));
        for (int y = y0; y <= y1; ++y) {
            std::fill(cells.begin() + std::size_t(y) * mw + x0,
                      cells.begin() + std::size_t(y) * mw + x1 + 1, 1.0f);
        }
    }

    std::vector<float> row;
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < mh; ++y) boxPass(cells.data() + std::size_t(y) * mw, mw, 1, row);
        for (int x = 0; x < mw; ++x) boxPass(cells.data() + x, mh, mw, row);
    }

    mask.bytes.resize(cells.size());
    std::transform(cells.begin(), cells.end(), mask.bytes.begin(), [](float b) {
        return static_cast<std::uint8_t>(255 * std::clamp((b - 0.22f) / 0.4f, 0.0f, 1.0f));
    });
    return mask;
}

int bestSide(const SideQuery& q, const std::vector<IconRect>& icons) {
    struct Side {
        int side;
        double lo, hi;  // the band the globe takes, fractions of the screen width
    };
    static constexpr std::array<Side, 3> standing{{{0, 0.28, 0.72}, {-1, 0.12, 0.56}, {1, 0.44, 0.88}}};
    static constexpr std::array<Side, 3> filling{{{0, 0.10, 0.85}, {-1, 0.01, 0.76}, {1, 0.18, 0.94}}};
    const bool onStand = q.zoomT < 0.5f;
    const auto& sides = onStand ? standing : filling;
    const double top = onStand ? 0.08 : 0.2;
    const double bottom = onStand ? 0.95 : 0.78;

    int best = 0;
    double bestScore = 0;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Side& s = sides[i];
        double score = s.side == 0 ? (q.current == 0 ? -0.75 : -0.5)
                                   : (s.side == q.current ? -0.25 : 0);
        for (const IconRect& r : icons) {
            const double x = (r.left + r.right) / 2 / q.W;
            const double y = (r.top + r.bottom) / 2 / q.H;
            if (y > top && y < bottom && x > s.lo && x < s.hi) score += 1;
        }
        if (i == 0 || score < bestScore) {
            best = s.side;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace nivora
