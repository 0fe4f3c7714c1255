// The C locale for the calling thread while a scope lives, so that printf's
// and strtod's numbers have a decimal point whatever locale the process has
// set: a Python program may have set a German one, whose point is a comma,
// and a number in a chart or a file must read the same everywhere.  The
// page's library has only the C locale, so there it does nothing.
#pragma once

#include <locale.h>

class CLocaleScope {
 public:
#if defined(__EMSCRIPTEN__)
  CLocaleScope() {}
#else
  CLocaleScope() : previous_(uselocale(c_locale())) {}
  ~CLocaleScope() {
    uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t c_locale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t previous_;
#endif
};
