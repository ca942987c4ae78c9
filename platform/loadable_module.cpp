/*
 * Loads a shared module and looks up one symbol in it, keeping the module open only when the
 * symbol is found.
 */
#include "platform/loadable_module.h"

#include <dlfcn.h>

namespace kavelo {

namespace {

std::string LastError() {
  const char* text = ::dlerror();
  return text == nullptr ? std::string("unbekannter Fehler") : std::string(text);
}

}  // namespace

void* LoadedModuleSymbol(const std::string& path, const char* symbol, std::string* why) {
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    *why = LastError();
    return nullptr;
  }
  ::dlerror();
  // The dlerror call above drops any older message, so that a null address is explained by this
  // lookup.
  void* address = ::dlsym(module, symbol);
  if (address == nullptr) {
    *why = LastError();
    ::dlclose(module);
  }
  return address;
}

}  // namespace kavelo
