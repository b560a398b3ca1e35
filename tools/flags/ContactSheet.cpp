/*
 * Collects built flags and draws them with cairo as pages of PNG images. Add boils a flag down to
 * a cell and draws nothing; Save lays the cells out in a grid and writes one image per page. Each
 * cell gets the original picture and a false-colour layer map, built by Picture and placed side by
 * side by Blit, which also frees them. The map and the swatches share layer indices, which ties a
 * false colour to the real one below it.
 */
#include "tools/flags/ContactSheet.h"

#include <cairo.h>
#include <fmt/format.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>

#include "engine/core/Log.h"
#include "tools/flags/Layering.h"

namespace flags {
namespace {

constexpr int kColumns = 4;
constexpr int kRows = 6;
constexpr int kGap = 10;
constexpr int kSwatch = 14;

// Distinct false colours for layers 1 to 8.
constexpr std::array<std::uint32_t, 8> kFalseColours{0xe6194b, 0x3cb44b, 0x4363d8, 0xffe119,
                                                     0xf58231, 0x911eb4, 0x42d4f4, 0xf032e6};
constexpr std::uint32_t kDecorationGrey = 0x8c8c8c;

// Packs a pixel as CAIRO_FORMAT_ARGB32 wants it: alpha in the top byte, colour channels already
// multiplied by alpha. Adding 127 before the division rounds to nearest: a channel of 3 at alpha
// 128 is 384 / 255 = 1.51 and becomes 2.
std::uint32_t Premultiplied(std::uint32_t rgb, std::uint32_t alpha) {
    const auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
    return alpha << 24 | scale(rgb >> 16 & 0xFF) << 16 | scale(rgb >> 8 & 0xFF) << 8 |
           scale(rgb & 0xFF);
}

// A cairo picture of the analysis size, filled pixel by pixel.
template <class PixelOf>
cairo_surface_t* Picture(PixelOf pixelOf) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kAnalysisWidth, kAnalysisHeight);
    // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards,
    // or it may draw from stale contents.
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kAnalysisHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < kAnalysisWidth; ++x) row[x] = pixelOf(x, y);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Draws the picture enlarged by zoom, pixels kept square, and lets it go.
void Blit(cairo_t* cr, cairo_surface_t* picture, double x, double y, int zoom) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
}

void Fill(cairo_t* cr, std::uint32_t rgb, double x, double y, double w, double h) {
    cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

}  // namespace

void ContactSheet::Add(const BuiltFlag& flag) {
    Cell cell{flag.name,
              fmt::format("{} layers, off {:.2f}%, complexity {:.1f}", flag.layers.size(),
                          flag.reproduction.Worst() * 100, flag.complexity),
              flag.picture,
              flag.layerOfPixel,
              {}};
    // Kept in layer order, so that colour l belongs to index l in layerOfPixel.
    for (const BuiltLayer& layer : flag.layers) cell.colours.push_back(layer.colour);
    cells_.push_back(std::move(cell));
}

bool ContactSheet::Save(const std::string& folder, const std::string& prefix) const {
    std::filesystem::create_directories(folder);
    const int pictureWidth = kAnalysisWidth * zoom_, pictureHeight = kAnalysisHeight * zoom_;
    const int cellWidth = 2 * pictureWidth + 3 * kGap;
    const int cellHeight = pictureHeight + kSwatch + 3 * kGap + 12;
    // Zoom 1 gives 4 columns and 24 cells a page; zoom 2 gives 2 columns and 2 * 6 / 2 = 6 cells,
    // in three rows.
    const int columns = std::max(1, kColumns / zoom_), perPage = columns * kRows / zoom_;
    for (std::size_t first = 0, page = 1; first < cells_.size(); first += perPage, ++page) {
        const int count = static_cast<int>(std::min<std::size_t>(perPage, cells_.size() - first));
        // Rounded up, so a last page is only as tall as it needs: 5 cells in 4 columns take (5 +
        // 3) / 4 = 2 rows.
        const int rows = (count + columns - 1) / columns;
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellWidth, rows * cellHeight);
        cairo_t* cr = cairo_create(surface);
        Fill(cr, 0xffffff, 0, 0, columns * cellWidth, rows * cellHeight);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12);
        for (int i = 0; i < count; ++i) {
            const Cell& cell = cells_[first + i];
            const double x = (i % columns) * cellWidth + kGap;
            const double y = (i / columns) * cellHeight + kGap;
            // Each frame is a grey block one pixel larger on every side, so it must be painted
            // before the picture that covers its middle.
            Fill(cr, 0xd8d8d8, x - 1, y - 1, pictureWidth + 2, pictureHeight + 2);
            Fill(cr, 0xd8d8d8, x + pictureWidth + kGap - 1, y - 1, pictureWidth + 2,
                 pictureHeight + 2);
            if (!cell.picture.empty()) {
                Blit(cr, Picture([&](int px, int py) {
                         const engine::Rgba8 p = cell.picture.At(px, py);
                         return Premultiplied(
                             static_cast<std::uint32_t>(p.r) << 16 | p.g << 8 | p.b, p.a);
                     }),
                     x, y, zoom_);
            }
            Blit(cr, Picture([&](int px, int py) {
                     const int layer =
                         cell.layerOfPixel[static_cast<std::size_t>(py) * kAnalysisWidth + px];
                     // Undrawn pixels show a faint checkerboard of 8-pixel squares. Both values
                     // are opaque, so they need no premultiplying.
                     if (layer == kNoPart)
                         return (px / 8 + py / 8) % 2 ? 0xfff4f4f4u : 0xffffffffu;
                     const std::uint32_t rgb =
                         layer == kDecoration ? kDecorationGrey : kFalseColours[layer % 8];
                     return Premultiplied(rgb, 255);
                 }),
                 x + pictureWidth + kGap, y, zoom_);
            const double swatchY = y + pictureHeight + kGap / 2.0;
            for (std::size_t l = 0; l < cell.colours.size(); ++l) {
                const double sx = x + pictureWidth + kGap + l * (kSwatch + 6);
                // The thin strip repeats the layer's false colour above its real one, so it must
                // index the table just as the map does.
                Fill(cr, kFalseColours[l % 8], sx, swatchY, kSwatch, 4);
                Fill(cr, 0x606060, sx - 1, swatchY + 4, kSwatch + 2, kSwatch + 2);
                const Rgb c = cell.colours[l];
                Fill(cr, static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b, sx, swatchY + 5,
                     kSwatch, kSwatch);
            }
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_move_to(cr, x, swatchY + kSwatch);
            cairo_show_text(cr, cell.name.c_str());
            cairo_move_to(cr, x, swatchY + kSwatch + 14);
            cairo_show_text(cr, cell.details.c_str());
        }
        cairo_destroy(cr);
        const std::string path = fmt::format("{}/{}-{}.png", folder, prefix, page);
        const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        cairo_surface_destroy(surface);
        // The status was taken before the surface went, so both outcomes free it. A failure ends
        // the save; pages already written stay.
        if (status != CAIRO_STATUS_SUCCESS) {
            engine::Log::Error("flags: cannot write {}: {}", path, cairo_status_to_string(status));
            return false;
        }
    }
    // Text drawing filled cairo's and fontconfig's caches; empty them, so a leak check sees
    // nothing left.
    cairo_debug_reset_static_data();
    // Cairo's font cache holds fontconfig objects, so fontconfig is shut down only after that
    // cache is emptied. Both calls need the loop's surfaces and contexts gone, as they are here.
    FcFini();
    return true;
}

}  // namespace flags
