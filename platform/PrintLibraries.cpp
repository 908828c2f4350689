/*
 * Opens cairo and CUPS when printing first asks for them, filling each call table by dlsym from
 * the name lists in the header. Both loaders share one template, and a table counts as loaded only
 * once every call is found, so a failed open is tried again at the next ask.
 */
#include "platform/PrintLibraries.h"

#include <dlfcn.h>

#include "platform/OsServices.h"

namespace {

constexpr const char* kCairo = "libcairo.so.2";
constexpr const char* kCups = "libcups.so.2";

std::string cairoName = kCairo;
std::string cupsName = kCups;

// Every call of the table found in the library `name`; false with the reason when one is not.
template <class Calls, class Fill>
const Calls* Load(const std::string& name, Calls* calls, bool* loaded, std::string* error,
                  Fill fill) {
  if (*loaded) return calls;
  // RTLD_NOW resolves the library's symbols here, so a broken library fails at open rather than
  // during a print.
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    *error = "Printing: can't open " + name + ": " + (why ? why : "unknown reason");
    return nullptr;
  }
  // The first missing name stops the fill; members set before it stay set, but the table is not
  // marked loaded.
  const char* missing = fill(library, calls);
  if (missing) {
    *error = "Printing: " + name + " has no " + missing;
    return nullptr;
  }
  *loaded = true;
  return calls;
}

// Sets each member to the library's function of its name; the first name not found, or null.
#define PM_FIND_CALL(name)                                                      \
  calls->name = reinterpret_cast<decltype(calls->name)>(dlsym(library, #name)); \
  if (!calls->name) return #name;

const char* FindCairoCalls(void* library, CairoCalls* calls) {
  PM_CAIRO_CALLS(PM_FIND_CALL)
  return nullptr;
}

const char* FindCupsCalls(void* library, CupsCalls* calls) {
  PM_CUPS_CALLS(PM_FIND_CALL)
  return nullptr;
}

#undef PM_FIND_CALL

CairoCalls cairoCalls;
CupsCalls cupsCalls;
bool cairoLoaded = false;
bool cupsLoaded = false;

}  // namespace

const CairoCalls* LoadCairo(std::string* error) {
  return Load(cairoName, &cairoCalls, &cairoLoaded, error, FindCairoCalls);
}

const CupsCalls* LoadCups(std::string* error) {
  return Load(cupsName, &cupsCalls, &cupsLoaded, error, FindCupsCalls);
}

void Os::SetPrintLibraryNames(const std::string& cairo, const std::string& cups) {
  cairoName = cairo.empty() ? kCairo : cairo;
  cupsName = cups.empty() ? kCups : cups;
  // Clearing both flags makes the next Load open the new names.
  cairoLoaded = cupsLoaded = false;
}
