#include "render/icon_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace nivora {
namespace {

constexpr int kBlurRadius = 4;  // a moving average over 9 cells

// The cell index of a point coordinate, held inside [-1, n] so that far-off rectangles convert
// safely; the caller clamps to the grid.
int cellIndex(double v, int n) {
    return static_cast<int>(std::clamp(v, -1.0, double(n)));
}

// The blur is a moving average over 9 cells, three times across and down. The passes keep plain
// sums of marks (0 or 1), which stay exact integers: the division by 9 of each of the six passes
// is made once, at the end.
constexpr int kWindow = 2 * kBlurRadius + 1;
constexpr double kWindowPower = double(kWindow) * kWindow * kWindow * kWindow * kWindow * kWindow;

// dst = the transpose of the w x h grid src (h x w), in tiles that stay in the cache.
void transpose(const std::vector<std::int32_t>& src, std::vector<std::int32_t>& dst, int w, int h) {
    constexpr int tile = 32;
    dst.resize(src.size());
    for (int y0 = 0; y0 < h; y0 += tile) {
        for (int x0 = 0; x0 < w; x0 += tile) {
            for (int y = y0; y < std::min(y0 + tile, h); ++y) {
                for (int x = x0; x < std::min(x0 + tile, w); ++x) {
                    dst[std::size_t(x) * h + y] = src[std::size_t(y) * w + x];
                }
            }
        }
    }
}

// Four lanes of sums, added and subtracted at once.
typedef std::int32_t Lanes __attribute__((vector_size(16)));
constexpr int kLanes = sizeof(Lanes) / sizeof(std::int32_t);

Lanes loadLanes(const std::int32_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void storeLanes(std::int32_t* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}

// The window sums down each column of a w x h grid, from src into dst, the edge cell repeated
// beyond the border; the columns' running sums go side by side, a row at a time.
void columnPass(const std::vector<std::int32_t>& src, std::vector<std::int32_t>& dst, int w, int h,
                std::vector<std::int32_t>& sums) {
    auto row = [&](int j) { return src.data() + std::size_t(std::clamp(j, 0, h - 1)) * w; };
    sums.assign(w, 0);
    for (int j = -kBlurRadius; j <= kBlurRadius; ++j) {
        const std::int32_t* r = row(j);
        for (int x = 0; x < w; ++x) sums[x] += r[x];
    }
    const int wide = w - w % kLanes;
    for (int j = 0; j < h; ++j) {
        std::int32_t* out = dst.data() + std::size_t(j) * w;
        const std::int32_t* in = row(j + kBlurRadius + 1);
        const std::int32_t* gone = row(j - kBlurRadius);
        std::int32_t* sum = sums.data();
        for (int x = 0; x < wide; x += kLanes) {
            const Lanes s = loadLanes(sum + x);
            storeLanes(out + x, s);
            storeLanes(sum + x, s + loadLanes(in + x) - loadLanes(gone + x));
        }
        for (int x = wide; x < w; ++x) {
            out[x] = sum[x];
            sum[x] += in[x] - gone[x];
        }
    }
}

// The signature's piece of one coordinate: its integer part divided by 8, both towards zero.
long long eighth(double v) {
    return static_cast<long long>(std::trunc(std::clamp(v, -1e15, 1e15))) / 8;
}

}  // namespace

std::string iconSignature(const std::vector<Rect>& icons) {
    std::string sig;
    for (const Rect& r : icons) {
        if (!sig.empty()) sig += ';';
        sig += std::to_string(eighth(r.x)) + ',' + std::to_string(eighth(r.y));
    }
    return sig;
}

const IconMask& IconMaskBuilder::build(double W, double H, const std::vector<Rect>& icons) {
    IconMask& mask = mask_;
    mask.width = std::max(1, static_cast<int>(std::ceil(W * 0.25)));
    mask.height = std::max(1, static_cast<int>(std::ceil(H * 0.25)));
    const int mw = mask.width, mh = mask.height;
    // Marks go into the transposed grid (a row per column of cells), so that the passes across
    // run down its columns like the passes down; the two kinds of pass commute, and in whole
    // numbers three of one kind then three of the other give exactly the alternating order.
    // Each icon marks where its box starts and ends down each of its columns, and one pass down
    // the columns counts: a crowded desktop's boxes overlap many times, and filling each would
    // cost its whole area.
    std::vector<std::int32_t>& edges = cells_;
    const std::size_t column = std::size_t(mh) + 1;
    edges.assign(std::size_t(mw) * column, 0);
    for (const Rect& r : icons) {
        const int x0 = std::max(0, cellIndex(std::floor((r.x - 14) * 0.25), mw));
        const int x1 = std::min(mw - 1, cellIndex(std::ceil((r.right() + 14) * 0.25), mw));
        const int y0 = std::max(0, cellIndex(std::floor((r.y - 12) * 0.25), mh));
        const int y1 = std::min(mh - 1, cellIndex(std::ceil((r.bottom() + 16) * 0.25), mh));
        if (y0 > y1) continue;
        for (int x = x0; x <= x1; ++x) {
            edges[std::size_t(x) * column + y0] += 1;
            edges[std::size_t(x) * column + y1 + 1] -= 1;
        }
    }
    std::vector<std::int32_t>& across = spare_;
    across.resize(std::size_t(mw) * mh);
    for (int x = 0; x < mw; ++x) {
        std::int32_t inside = 0;
        for (int y = 0; y < mh; ++y) {
            inside += edges[std::size_t(x) * column + y];
            across[std::size_t(x) * mh + y] = inside > 0 ? 1 : 0;
        }
    }
    std::vector<std::int32_t>& cells = cells_;
    cells.resize(across.size());
    for (int round = 0; round < 3; ++round) {
        columnPass(across, cells, mh, mw, sums_);
        std::swap(across, cells);
    }
    transpose(across, cells, mh, mw);
    for (int round = 0; round < 3; ++round) {
        columnPass(cells, across, mw, mh, sums_);
        std::swap(across, cells);
    }

    mask.bytes.resize(cells.size());
    // 255 x clamp((b - 0.22) / 0.4, 0, 1), truncated, with b the average.
    constexpr double low = 0.22 * kWindowPower, scale = 255 / (0.4 * kWindowPower);
    std::transform(cells.begin(), cells.end(), mask.bytes.begin(), [](std::int32_t sum) {
        return static_cast<std::uint8_t>(std::min(std::max((sum - low) * scale, 0.0), 255.0));
    });
    return mask;
}

// Bands of rows, each with the runs of columns that have a marked cell in the band or in the row
// on either side of it (which the filter reaches); runs closer than a band apart are joined.
std::vector<Rect> maskCover(const IconMask& mask, double W, double H) {
    constexpr int band = 8;
    const int w = mask.width, h = mask.height;
    const double across = W / std::max(w, 1), down = H / std::max(h, 1);
    std::vector<Rect> cover;
    std::vector<bool> marked(std::size_t(std::max(w, 0)));
    for (int top = 0; top < h; top += band) {
        const int bottom = std::min(top + band, h);
        std::fill(marked.begin(), marked.end(), false);
        for (int y = std::max(0, top - 1); y < std::min(h, bottom + 1); ++y)
            for (int x = 0; x < w; ++x)
                if (mask.bytes[std::size_t(y) * w + x]) marked[x] = true;
        for (int x = 0; x < w;) {
            if (!marked[x]) {
                ++x;
                continue;
            }
            int end = x + 1;
            for (int gap = 0; end < w && gap < band; ++end) gap = marked[end] ? 0 : gap + 1;
            while (!marked[end - 1]) --end;
            // Sizes as differences of the edges, so that neighbouring bands meet exactly.
            const double left = std::max(0, x - 1) * across, right = std::min(w, end + 1) * across;
            cover.push_back({left, top * down, right - left, bottom * down - top * down});
            x = end + 1;
        }
    }
    return cover;
}

int bestSide(const SideQuery& q, const std::vector<Rect>& icons) {
    struct Side {
        int side;
        double lo, hi;  // the band the globe takes, fractions of the screen width
    };
    static constexpr std::array<Side, 3> standing{
        {{0, 0.28, 0.72}, {-1, 0.12, 0.56}, {1, 0.44, 0.88}}};
    static constexpr std::array<Side, 3> filling{
        {{0, 0.10, 0.85}, {-1, 0.01, 0.76}, {1, 0.18, 0.94}}};
    const bool onStand = q.zoomT < 0.5f;
    const auto& sides = onStand ? standing : filling;
    const double top = onStand ? 0.08 : 0.2;
    const double bottom = onStand ? 0.95 : 0.78;

    int best = 0;
    double bestScore = 0;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Side& s = sides[i];
        double score =
            s.side == 0 ? (q.current == 0 ? -0.75 : -0.5) : (s.side == q.current ? -0.25 : 0);
        for (const Rect& r : icons) {
            const double x = r.centre().x / q.W;
            const double y = r.centre().y / q.H;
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
