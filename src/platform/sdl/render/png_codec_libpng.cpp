#ifndef __EMSCRIPTEN__

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"

// libpng reports an error by longjmp to the setjmp of its caller. The functions that set one
// here, and the callbacks libpng calls, are kept C-like: plain locals only, so that the jump
// skips no destructor. The C++ around them runs before the setjmp or after the return.

namespace platform::sdl {

namespace {

constexpr int kBytesPerPixel = 4;

// What libpng's callbacks share with the code around them: plain data only.
struct PngSession {
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  SDL_RWops* out = nullptr;
  char problem[160] = {};
};

PngSession& SessionOf(png_structp png) {
  return *static_cast<PngSession*>(png_get_error_ptr(png));
}

void KeepProblem(png_structp png, png_const_charp message) {
  std::snprintf(SessionOf(png).problem, sizeof SessionOf(png).problem, "%s", message);
  png_longjmp(png, 1);
}

// libpng's warnings (a stray chunk, a profile it dislikes) do not stop a read; the game has
// nothing to add to them.
void IgnoreWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep into, std::size_t count) {
  PngSession& session = SessionOf(png);
  if (count > session.size - session.at) png_error(png, "the file is cut short");
  std::memcpy(into, session.bytes + session.at, count);
  session.at += count;
}

void WriteToRwops(png_structp png, png_bytep from, std::size_t count) {
  PngSession& session = SessionOf(png);
  SDL_ClearError();
  if (SDL_RWwrite(session.out, from, 1, count) != count) {
    const char* why = SDL_GetError();
    std::snprintf(session.problem, sizeof session.problem, "%s",
                  *why != '\0' ? why : "the file takes no more bytes");
    png_longjmp(png, 1);
  }
}

void FlushNothing(png_structp) {}

std::string ProblemOf(const PngSession& session, const char* otherwise) {
  return session.problem[0] != '\0' ? session.problem : otherwise;
}

// libpng's own byte swap and filler would be two more passes over every row: one pass here
// turns its 8-bit RGB or RGBA row into ARGB8888 in the machine's byte order, in place (an RGB
// row from its end, as each pixel grows by a byte).
void RowToArgb(png_structp, png_row_infop row, png_bytep bytes) {
  const std::size_t width = row->width;
  if (row->channels == 3) {
    for (std::size_t x = width; x-- > 0;) {
      const png_bytep p = bytes + 3 * x;
      const std::uint32_t argb =
          0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      std::memcpy(bytes + 4 * x, &argb, sizeof argb);
    }
    return;
  }
  for (std::size_t x = 0; x < width; ++x) {
    const png_bytep p = bytes + 4 * x;
    const std::uint32_t argb = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                               (std::uint32_t{p[1]} << 8) | p[2];
    std::memcpy(p, &argb, sizeof argb);
  }
}

// The file's rows come out as 8-bit ARGB8888 in the machine's byte order, whatever the file's
// colour type and depth. A 16-bit sample keeps its high byte; a transparent colour (tRNS)
// becomes alpha 0 and keeps its colour.
void AskForArgb(png_structp png, png_infop info) {
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparentColour) png_set_tRNS_to_alpha(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_read_user_transform_fn(png, RowToArgb);
  png_set_user_transform_info(png, nullptr, 8, kBytesPerPixel);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// The file's CRCs were all checked before it came here, and only the pixels and their
// transparency are used: libpng checks no CRC and skips every other chunk (text, profiles).
void SkipWhatIsKnownOrUnused(png_structp png) {
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
}

bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  SkipWhatIsKnownOrUnused(png);
  png_set_read_fn(png, nullptr, ReadFromMemory);
  png_read_info(png, info);
  AskForArgb(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{*width} * kBytesPerPixel) {
    png_error(png, "an unexpected row layout");
  }
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool WriteRows(png_structp png, png_infop info, const SDL_Surface& pixels, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, nullptr, WriteToRwops, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.w), static_cast<png_uint_32>(pixels.h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  png_set_bgr(png);
#else
  png_set_swap_alpha(png);
#endif
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

struct ReadStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct WriteStructs {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteStructs() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

std::vector<png_bytep> RowsOf(const SDL_Surface& surface) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(surface.h));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = static_cast<png_bytep>(surface.pixels) + y * static_cast<std::size_t>(surface.pitch);
  }
  return rows;
}

}  // namespace

SurfacePtr DecodePngWithLibpng(const std::uint8_t* bytes, std::size_t size, std::string* problem) {
  PngSession session;
  session.bytes = bytes;
  session.size = size;
  ReadStructs read;
  read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, KeepProblem, IgnoreWarning);
  if (read.png) read.info = png_create_info_struct(read.png);
  if (!read.info) {
    *problem = "out of memory for the decoder";
    return nullptr;
  }
  png_uint_32 width = 0, height = 0;
  if (!ReadHeader(read.png, read.info, &width, &height)) {
    *problem = ProblemOf(session, "a picture header that cannot be read");
    return nullptr;
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    *problem = std::string("no memory for the pixels: ") + SDL_GetError();
    return nullptr;
  }
  std::vector<png_bytep> rows = RowsOf(*surface);
  if (!ReadRows(read.png, rows.data())) {
    *problem = ProblemOf(session, "pixels that cannot be decoded");
    return nullptr;
  }
  return surface;
}

std::string EncodePng(const SDL_Surface& pixels, SDL_RWops* out) {
  if (pixels.format->format != SDL_PIXELFORMAT_ARGB8888) return "the pixels are not ARGB8888";
  PngSession session;
  session.out = out;
  WriteStructs write;
  write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, KeepProblem, IgnoreWarning);
  if (write.png) write.info = png_create_info_struct(write.png);
  if (!write.info) return "out of memory for the encoder";
  std::vector<png_bytep> rows = RowsOf(pixels);
  if (!WriteRows(write.png, write.info, pixels, rows.data())) {
    return ProblemOf(session, "the picture cannot be encoded");
  }
  return "";
}

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
