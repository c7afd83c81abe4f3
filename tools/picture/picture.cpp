#include "tools/picture/picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/machine/binary_image.h"
#include "common/machine/display.h"

// Fontconfig, which lays out librsvg's text, keeps its configuration until the process ends and
// never frees it; the leak checker of sanitizer builds is told that this is not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace picture {
namespace {

int SquaredDistance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

template <class ReduceOne>
IndexedImage Reduce(const RgbImage& image, ReduceOne reduce) {
  IndexedImage result{image.width, image.height, {}};
  result.pixels.reserve(image.pixels.size());
  for (const Rgb colour : image.pixels) {
    result.pixels.push_back(static_cast<std::uint8_t>(reduce(colour)));
  }
  return result;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct HandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

std::string TakeMessage(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

// Reads an opaque ARGB32 surface (the black ground makes every pixel opaque, so the stored
// premultiplied values are the colours themselves).
RgbImage ReadSurface(cairo_surface_t* surface, int width, int height) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  RgbImage image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x];
      image.pixels.push_back(Rgb{static_cast<std::uint8_t>(argb >> 16),
                                 static_cast<std::uint8_t>(argb >> 8),
                                 static_cast<std::uint8_t>(argb)});
    }
  }
  return image;
}

Rgb ShownColour(int pixel, int screen_width) {
  if (screen_width == kFourColourWidth) return kFourColours[pixel & 3];
  return pixel ? Rgb{0xFF, 0xFF, 0xFF} : Rgb{0, 0, 0};
}

}  // namespace

int NearestFourColour(Rgb colour) {
  int best = 0;
  for (int index = 1; index < static_cast<int>(kFourColours.size()); ++index) {
    if (SquaredDistance(colour, kFourColours[index]) <
        SquaredDistance(colour, kFourColours[best])) {
      best = index;
    }
  }
  return best;
}

int TwoColourThreshold(Rgb colour) {
  // Brightness by the usual weights of the eye, in thousandths.
  const int brightness = 299 * colour.r + 587 * colour.g + 114 * colour.b;
  return brightness >= 128 * 1000 ? 1 : 0;
}

IndexedImage ReduceToFourColours(const RgbImage& image) {
  return Reduce(image, NearestFourColour);
}

IndexedImage ReduceToTwoColours(const RgbImage& image) {
  return Reduce(image, TwoColourThreshold);
}

RgbImage RenderSvg(const std::string& svg_path, int width, int height) {
  std::error_code error_code;
  if (!std::filesystem::is_regular_file(svg_path, error_code)) {
    throw PictureError(svg_path + ": no such file");
  }
  GError* error = nullptr;
  Handle handle(rsvg_handle_new_from_file(svg_path.c_str(), &error));
  if (!handle) throw PictureError(svg_path + ": not a readable SVG: " + TakeMessage(error));

  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  Context context(cairo_create(surface.get()));
  cairo_set_source_rgb(context.get(), 0, 0, 0);
  cairo_paint(context.get());
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
    throw PictureError(svg_path + ": cannot render the SVG: " + TakeMessage(error));
  }
  if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
    throw PictureError(svg_path + ": cannot render the SVG: " +
                       cairo_status_to_string(cairo_status(context.get())));
  }
  return ReadSurface(surface.get(), width, height);
}

std::vector<std::uint8_t> FourColourScreenMemory(const IndexedImage& screen) {
  if (screen.width != kFourColourWidth || screen.height != kScreenHeight) {
    throw PictureError("a title picture must be 320x200 pixels");
  }
  machine::Display display(machine::ScreenMode::FourColour);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) display.SetPixel(x, y, screen.At(x, y));
  }
  const auto memory = display.memory();
  return {memory.begin(), memory.end()};
}

std::vector<std::uint8_t> MakeTitlePicture(const IndexedImage& screen) {
  return machine::MakeBinaryImage(machine::kDisplaySegment, 0, FourColourScreenMemory(screen));
}

std::size_t CapturedImageSize(int width, int height, int bits_per_pixel) {
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * bits_per_pixel + 7) / 8;
  return 4 + static_cast<std::size_t>(height) * row_bytes;
}

std::vector<std::uint8_t> PackCapturedImage(const IndexedImage& image, int bits_per_pixel) {
  const int width_bits = image.width * bits_per_pixel;
  const std::size_t row_bytes = (static_cast<std::size_t>(width_bits) + 7) / 8;
  std::vector<std::uint8_t> bytes(CapturedImageSize(image.width, image.height, bits_per_pixel));
  bytes[0] = static_cast<std::uint8_t>(width_bits & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(width_bits >> 8);
  bytes[2] = static_cast<std::uint8_t>(image.height & 0xFF);
  bytes[3] = static_cast<std::uint8_t>(image.height >> 8);
  const int mask = (1 << bits_per_pixel) - 1;
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = bytes.data() + 4 + static_cast<std::size_t>(y) * row_bytes;
    for (int x = 0; x < image.width; ++x) {
      const int bit = x * bits_per_pixel;
      const int shift = 8 - bits_per_pixel - bit % 8;
      row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | ((image.At(x, y) & mask) << shift));
    }
  }
  return bytes;
}

void WritePreviewPng(const IndexedImage& image, int screen_width, const std::string& png_path) {
  // The real screen shows 200 rows at the height of 480 and either mode at the width of 640.
  const int x_scale = kTwoColourWidth / screen_width;
  const int out_width = image.width * x_scale;
  const int out_height = (image.height * 480 + kScreenHeight - 1) / kScreenHeight;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, out_width, out_height));
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < out_height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    const int source_y = y * kScreenHeight / 480;
    for (int x = 0; x < out_width; ++x) {
      const Rgb colour = ShownColour(image.At(x / x_scale, source_y), screen_width);
      row[x] = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    }
  }
  cairo_surface_mark_dirty(surface.get());
  if (cairo_surface_write_to_png(surface.get(), png_path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::remove(png_path.c_str());
    throw PictureError(png_path + ": cannot write the PNG");
  }
}

void WriteFileOrThrow(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::remove(path.c_str());  // a half-written output must not look up to date
    throw PictureError(path + ": cannot write the output file");
  }
}

}  // namespace picture
