#pragma once

// The drawing library (cairo) and the print system's (CUPS), opened at the first print rather
// than at the start: with the libraries they bring along they are a quarter of what the program
// would load, and most runs never print. Each table holds the calls printing makes, under their
// own names; a library, once opened, stays open. Os::SetPrintLibraryNames names others.

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <string>

#define PM_CAIRO_CALLS(X)                                                                          \
  X(cairo_clip)                                                                                    \
  X(cairo_create)                                                                                  \
  X(cairo_destroy) X(cairo_fill) X(cairo_font_extents) X(cairo_font_options_create)                \
      X(cairo_font_options_destroy) X(cairo_font_options_set_antialias) X(                         \
          cairo_font_options_set_hint_metrics) X(cairo_font_options_set_hint_style)                \
          X(cairo_get_source) X(cairo_image_surface_create) X(cairo_image_surface_get_data) X(     \
              cairo_image_surface_get_stride) X(cairo_move_to) X(cairo_paint)                      \
              X(cairo_pattern_set_extend) X(cairo_pattern_set_filter) X(cairo_pdf_surface_create)  \
                  X(cairo_pdf_surface_set_metadata) X(cairo_rectangle) X(cairo_restore)            \
                      X(cairo_save) X(cairo_scale) X(cairo_select_font_face)                       \
                          X(cairo_set_font_options) X(cairo_set_font_size) X(cairo_set_source_rgb) \
                              X(cairo_set_source_surface) X(cairo_show_page) X(cairo_show_text)    \
                                  X(cairo_status) X(cairo_surface_destroy) X(cairo_surface_finish) \
                                      X(cairo_surface_flush) X(cairo_surface_mark_dirty)           \
                                          X(cairo_surface_status)                                  \
                                              X(cairo_surface_write_to_png_stream)                 \
                                                  X(cairo_text_extents) X(cairo_translate)

#define PM_CUPS_CALLS(X)                                                              \
  X(cupsCopyDestInfo)                                                                 \
  X(cupsFreeDestInfo) X(cupsFreeDests) X(cupsGetDestMediaDefault) X(cupsGetNamedDest) \
      X(cupsPrintFile2)

#define PM_PRINT_CALL(name) decltype(&::name) name = nullptr;

struct CairoCalls {
  PM_CAIRO_CALLS(PM_PRINT_CALL)
};

struct CupsCalls {
  PM_CUPS_CALLS(PM_PRINT_CALL)
};

#undef PM_PRINT_CALL

// The calls, the library opened at the first ask; null, with the reason in *error, when the
// library or one of its calls is missing.
const CairoCalls* LoadCairo(std::string* error);
const CupsCalls* LoadCups(std::string* error);
