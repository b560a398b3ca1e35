#include "engine/render/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace engine {

struct SvgDocument::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg)
            g_object_unref(rsvg);
    }
};

namespace {

std::string ElementRef(std::string_view id) {
    // Appended rather than "#" + id: GCC 12 at -O3 takes the latter for an overlapping copy.
    std::string ref = id.starts_with('#') ? "" : "#";
    ref.append(id);
    return ref;
}

std::string TakeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return message;
}

// cairo keeps premultiplied ARGB in native-endian words; SDL and PNG want straight RGBA bytes.
void Unpremultiply(const std::uint8_t* cairoRow, std::uint8_t* out, int width) {
    const auto* words = reinterpret_cast<const std::uint32_t*>(cairoRow);
    for (int x = 0; x < width; ++x) {
        const std::uint32_t argb = words[x];
        const std::uint32_t a = argb >> 24;
        std::uint8_t* p = out + x * 4;
        if (a == 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        // Most pixels of a picture are opaque, and dividing by 255 changes nothing.
        if (a == 255) {
            p[0] = static_cast<std::uint8_t>(argb >> 16);
            p[1] = static_cast<std::uint8_t>(argb >> 8);
            p[2] = static_cast<std::uint8_t>(argb);
            p[3] = 255;
            continue;
        }
        auto straight = [a](std::uint32_t c) {
            return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        p[0] = straight((argb >> 16) & 0xFF);
        p[1] = straight((argb >> 8) & 0xFF);
        p[2] = straight(argb & 0xFF);
        p[3] = static_cast<std::uint8_t>(a);
    }
}

}  // namespace

std::vector<std::string> SplitElementIds(std::string_view ids) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < ids.size()) {
        const std::size_t start = ids.find_first_not_of(", \t\n", i);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(ids.find_first_of(", \t\n", start), ids.size());
        out.push_back(ElementRef(ids.substr(start, end - start)));
        i = end;
    }
    return out;
}

SvgDocument::SvgDocument(std::unique_ptr<Handle> handle, std::string name)
    : handle_(std::move(handle)), name_(std::move(name)) {
    double w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle_->rsvg, &w, &h)) {
        width_ = static_cast<float>(w);
        height_ = static_cast<float>(h);
        return;
    }
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle_->rsvg, nullptr, nullptr, nullptr, nullptr,
                                         &hasViewBox, &viewBox);
    if (hasViewBox) {
        width_ = static_cast<float>(viewBox.width);
        height_ = static_cast<float>(viewBox.height);
    }
}

SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::FromFile(const std::string& path) {
    // Through the one file reader, so that a FIFO or a device named here fails at once; the
    // file's own place stays the base for anything it refers to.
    const FileContents file = ReadFile(path);
    if (!file.ok()) {
        Log::Error("svg: cannot read {}: {}", path, file.error);
        return nullptr;
    }
    GError* error = nullptr;
    auto handle = std::make_unique<Handle>();
    GInputStream* stream =
        g_memory_input_stream_new_from_data(file.text.data(), std::ssize(file.text), nullptr);
    GFile* base = g_file_new_for_path(path.c_str());
    handle->rsvg =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    if (!handle->rsvg) {
        Log::Error("svg: cannot read {}: {}", path, TakeMessage(error));
        return nullptr;
    }
    return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), path));
}

std::unique_ptr<SvgDocument> SvgDocument::FromText(std::string_view svg, std::string name) {
    GError* error = nullptr;
    auto handle = std::make_unique<Handle>();
    handle->rsvg =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle->rsvg) {
        Log::Error("svg: cannot parse {}: {}", name, TakeMessage(error));
        return nullptr;
    }
    return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), std::move(name)));
}

bool SvgDocument::HasElement(std::string_view id) const {
    return rsvg_handle_has_sub(handle_->rsvg, ElementRef(id).c_str());
}

std::optional<Image> SvgDocument::Render(int pixelWidth, int pixelHeight) const {
    return Rasterise({}, pixelWidth, pixelHeight);
}

std::optional<Image> SvgDocument::RenderElements(std::span<const std::string> ids, int pixelWidth,
                                                 int pixelHeight) const {
    if (ids.empty()) {
        Log::Warn("svg: {}: no element ids given", name_);
        return std::nullopt;
    }
    return Rasterise(ids, pixelWidth, pixelHeight);
}

std::optional<Image> SvgDocument::Rasterise(std::span<const std::string> ids, int pixelWidth,
                                            int pixelHeight) const {
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 16384 || pixelHeight > 16384) {
        Log::Error("svg: {}: cannot rasterise at {}x{}", name_, pixelWidth, pixelHeight);
        return std::nullopt;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(pixelWidth),
                                 static_cast<double>(pixelHeight)};
    bool ok = true;
    if (ids.empty()) {
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &error)) {
            Log::Error("svg: cannot render {}: {}", name_, TakeMessage(error));
            ok = false;
        }
    }
    for (const std::string& id : ids) {
        const std::string ref = ElementRef(id);
        if (!rsvg_handle_has_sub(handle_->rsvg, ref.c_str())) {
            Log::Warn("svg: {} has no element {}", name_, ref);
            continue;
        }
        GError* error = nullptr;
        if (!rsvg_handle_render_layer(handle_->rsvg, cr, ref.c_str(), &viewport, &error)) {
            Log::Error("svg: cannot render {} of {}: {}", ref, name_, TakeMessage(error));
            ok = false;
        }
    }
    cairo_destroy(cr);

    std::optional<Image> image;
    if (ok) {
        cairo_surface_flush(surface);
        image.emplace(pixelWidth, pixelHeight);
        const std::uint8_t* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < pixelHeight; ++row) {
            Unpremultiply(data + static_cast<std::size_t>(row) * stride,
                          image->pixels.data() + static_cast<std::size_t>(row) * pixelWidth * 4,
                          pixelWidth);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace engine
